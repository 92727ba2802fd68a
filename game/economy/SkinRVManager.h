#pragma once
// The gift screen's button. While the gift waits to be claimed it opens the store on the first
// page that still has a locked item and unlocks one of them at random, for free (the gift is
// taken once the item is owned); otherwise it goes on to the next level (scene 0).

#include <vector>

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class Store;
class TabSelection;

class SkinRVManager : public bi::Component {
public:
    static inline bi::Ref<SkinRVManager> Instance;

    bi::Ref<bi::GameObject> storeScreen;
    bi::Ref<TabSelection> tabs;
    std::vector<bi::Ref<Store>> stores;  // in tab order

    void OnClaimGiftButton();

    void on_created() override;

    static void reflect(bi::TypeBuilder<SkinRVManager>& t);

private:
    // The store page starts its tiles in the next frame; the unlock draws among them after that.
    bi::Sequence unlock_when_started(bi::Ref<Store> store);
};
