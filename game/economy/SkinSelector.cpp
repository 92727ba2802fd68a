// A store item's look. The skin shown makes its animator the look's and hands its first renderer
// to the Hider above, as the character looks do. A saved id without a skin (a damaged save) is
// logged and the skin on show kept.

#include "game/economy/SkinSelector.h"

#include <string>

#include "game/economy/Store.h"
#include "game/economy/StoreStringConstants.h"
#include "game/hiding/Hider.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/MeshRenderer.h"

bi::Animator* SkinSelector::GetAnimator() {
    return anim.get();
}

void SkinSelector::on_created() {
    const auto keys = StoreStringConstants::KeysOf(store);
    const int id = keys ? bi::save_store(engine()).get_int(keys->picked, 0) : 0;
    UpdateCharacter(id, store);
}

void SkinSelector::on_enabled() {
    Store::OnNewSkinPicked.add(this, &SkinSelector::UpdateCharacter);
}

void SkinSelector::on_disabled() {
    Store::OnNewSkinPicked.remove(this, &SkinSelector::UpdateCharacter);
}

void SkinSelector::UpdateCharacter(int id, StoreType storeType) {
    if (storeType != store) return;
    if (id < 0 || size_t(id) >= characterSkins.size() || !characterSkins[size_t(id)]) {
        engine().log().warning("SkinSelector on " + game_object().path() + ": no skin for item " +
                               std::to_string(id) + " (" + std::to_string(characterSkins.size()) +
                               " skins); the shown one stays");
        return;
    }
    for (size_t i = 0; i < characterSkins.size(); ++i)
        if (characterSkins[i]) characterSkins[i]->set_active(i == size_t(id));
    bi::GameObject& skin = *characterSkins[size_t(id)];
    anim = skin.get_component_in_children<bi::Animator>(true);
    if (Hider* hider = game_object().get_component_in_parent<Hider>())
        hider->currentRend = skin.get_component_in_children<bi::MeshRenderer>(true);
}

void SkinSelector::reflect(bi::TypeBuilder<SkinSelector>& t) {
    t.field("characterSkins", &SkinSelector::characterSkins);
    t.field("store", &SkinSelector::store);
    t.field("anim", &SkinSelector::anim);
}
