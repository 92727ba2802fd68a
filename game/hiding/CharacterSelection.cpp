// The player hider's look: one skin per character id. Showing a skin makes its animator the
// character's and its first renderer the Hider's painted one, so painting and the judgement use
// the skin on show. An id without a skin is logged and the shown skin kept.

#include "game/hiding/CharacterSelection.h"

#include "game/economy/StoreAutoUnlock.h"
#include "game/hiding/Hider.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/MeshRenderer.h"

bi::Animator* CharacterSelection::GetAnimator() {
    return anim.get();
}

void CharacterSelection::on_created() {
    UpdateCharacter(bi::save_store(engine()).get_int("isPickedAuto", 0));
}

void CharacterSelection::on_enabled() {
    StoreAutoUnlock::OnNewCharacterPicked.add(this, &CharacterSelection::UpdateCharacter);
}

void CharacterSelection::on_disabled() {
    StoreAutoUnlock::OnNewCharacterPicked.remove(this, &CharacterSelection::UpdateCharacter);
}

void CharacterSelection::UpdateCharacter(int id) {
    if (id < 0 || size_t(id) >= characterSkins.size() || !characterSkins[size_t(id)]) {
        engine().log().error("CharacterSelection on '" + game_object().path() +
                             "': no skin for character " + std::to_string(id) + " (" +
                             std::to_string(characterSkins.size()) + " skins)");
        return;
    }
    for (size_t i = 0; i < characterSkins.size(); ++i)
        if (characterSkins[i] && i != size_t(id)) characterSkins[i]->set_active(false);
    bi::GameObject& skin = *characterSkins[size_t(id)];
    skin.set_active(true);
    anim = skin.get_component_in_children<bi::Animator>(true);
    if (Hider* hider = game_object().get_component_in_parent<Hider>())
        hider->currentRend = skin.get_component_in_children<bi::MeshRenderer>(true);
}

void CharacterSelection::reflect(bi::TypeBuilder<CharacterSelection>& t) {
    t.field("characterSkins", &CharacterSelection::characterSkins);
    t.field("anim", &CharacterSelection::anim);
}
