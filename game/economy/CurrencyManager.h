#pragma once
// The coin wallet: the balance saved under "currency", shown on every coin label as "$" and a
// short number, the coin icon pulsed when coins come in, and a class-wide event after every
// change. The developer key Q adds 200 000 coins.

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

namespace bi {
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class CurrencyManager : public bi::Component {
public:
    static inline bi::Ref<CurrencyManager> Instance;
    static constexpr std::string_view CURRENCY = "currency";
    // Raised with the new balance after every AddAmount and DeductAmount. It starts with one
    // handler that does nothing, so raising never needs a check for subscribers.
    static inline bi::Event<int> OnCurrencyAmountChanged = [] {
        bi::Event<int> event;
        event.add(nullptr, 0, [](int) {});
        return event;
    }();

    int totalAmount = 0;
    std::vector<bi::Ref<bi::Text>> coins;
    bi::Ref<bi::GameObject> coinImage;
    bi::Tween tween;  // the last punch of coinImage

    int TotalAmount() const { return totalAmount; }
    void AddAmount(int amountToAdd);
    // Never below 0.
    void DeductAmount(int amountToDeduct);
    // Deletes the saved balance; does not raise OnCurrencyAmountChanged.
    void ResetCurrency();

    void on_created() override;
    void on_frame() override;

    static void reflect(bi::TypeBuilder<CurrencyManager>& t);

private:
    void UpdateText();
    void store();
    void punch_icon();

    bool punched_ = false;  // a punch was made since the scene loaded
};
