// The coin wallet. The balance is read from "currency" when the scene is created and written
// back on every change (the store saves on its own; the wallet never flushes). Deductions stop
// at 0. Every label shows "$" + the short number; an addition punches the coin icon, and every
// text refresh restarts the last punch, or starts a new one when the last has already ended, so
// the icon pulses again whenever the balance changes after the first addition.

#include "game/economy/CurrencyManager.h"

#include <climits>

#include "game/economy/Utils.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"

namespace {
constexpr glm::vec3 punch{0.15f, 0.15f, 0.15f};
constexpr float punch_seconds = 0.2f;
constexpr int punch_vibrato = 10;
constexpr float punch_elasticity = 1;
constexpr int developer_coins = 200000;
}  // namespace

void CurrencyManager::on_created() {
    Instance = this;
    totalAmount = bi::save_store(engine()).get_int(CURRENCY, 0);
    UpdateText();
}

void CurrencyManager::on_frame() {
    const bi::Input* input = engine().system<bi::Input>();
    if (input && input->dev_key_down(bi::Key::q)) AddAmount(developer_coins);
}

void CurrencyManager::AddAmount(int amountToAdd) {
    totalAmount = bi::add_saturated(totalAmount, amountToAdd);
    store();
    punch_icon();
    UpdateText();
    OnCurrencyAmountChanged.raise(totalAmount);
}

void CurrencyManager::DeductAmount(int amountToDeduct) {
    const int left =
        bi::add_saturated(totalAmount, amountToDeduct == INT_MIN ? INT_MAX : -amountToDeduct);
    totalAmount = left < 0 ? 0 : left;
    UpdateText();
    store();
    OnCurrencyAmountChanged.raise(totalAmount);
}

void CurrencyManager::ResetCurrency() {
    bi::PrefsStore& prefs = bi::save_store(engine());
    prefs.erase(CURRENCY);
    totalAmount = prefs.get_int(CURRENCY, 0);
    UpdateText();
}

void CurrencyManager::UpdateText() {
    const std::string text = "$" + Utils::ToKMB(totalAmount);
    for (const auto& label : coins)
        if (label) label->text = text;
    if (!coinImage) return;
    coinImage->transform().set_local_scale(glm::vec3(1));
    // A handle reads empty once its tween has ended: restarting the last punch then means a new
    // one.
    if (tween)
        tween.restart();
    else if (punched_)
        punch_icon();
}

void CurrencyManager::punch_icon() {
    bi::TweenSystem* tweens = engine().system<bi::TweenSystem>();
    if (!tweens || !coinImage) return;
    tween = tweens->punch_scale(coinImage, punch, punch_seconds, punch_vibrato, punch_elasticity);
    punched_ = true;
}

void CurrencyManager::store() {
    bi::save_store(engine()).set_int(CURRENCY, totalAmount);
}

void CurrencyManager::reflect(bi::TypeBuilder<CurrencyManager>& t) {
    t.field("totalAmount", &CurrencyManager::totalAmount);
    t.field("coins", &CurrencyManager::coins);
    t.field("coinImage", &CurrencyManager::coinImage);
    t.method("ResetCurrency", &CurrencyManager::ResetCurrency);
}
