/*
 * Folds the groups on an object, or on it and its ancestors, into one effect. Alphas multiply and
 * flags combine with "and", so walking up here gives the same effect as the canvas's walk down.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace bi {

GroupEffect CanvasGroup::apply(GroupEffect effect, const GameObject& object) {
    for (const CanvasGroup* group : object.get_components<CanvasGroup>()) {
        if (!group->is_active_and_enabled()) continue;
        effect.alpha *= std::clamp(group->alpha, 0.f, 1.f);
        effect.interactable = effect.interactable && group->interactable;
        effect.blocks_raycasts = effect.blocks_raycasts && group->blocks_raycasts;
    }
    return effect;
}

GroupEffect CanvasGroup::effect_on(const GameObject& object) {
    GroupEffect effect;
    // The canvas's own object is applied before the break, so a group beside the Canvas counts.
    // Alphas of 0.5 on two levels give 0.25.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        effect = apply(effect, t->game_object());
        if (t->game_object().get_component<Canvas>()) break;
    }
    return effect;
}

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocks_raycasts);
    t.method("set_alpha", &CanvasGroup::set_alpha);
}

}  // namespace bi
