#pragma once
// Settings for everything below an object: an alpha multiplying every element's (groups inside
// groups multiply), whether buttons below may be used, and whether the pointer hits elements
// below or passes through them. Only groups up to the element's canvas count.

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

// What the groups above an element do to it.
struct GroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;  // read within 0..1
    bool interactable = true;
    bool blocks_raycasts = true;

    // Registered by name ("set_alpha") for buttons: one that hides an element it faded in sets
    // the alpha back, so that the next fade starts from the beginning.
    void set_alpha(float value) { alpha = value; }

    // `effect` with the live groups of `object` itself added.
    static GroupEffect apply(GroupEffect effect, const GameObject& object);
    // Every live group from `object` up to its canvas.
    static GroupEffect effect_on(const GameObject& object);

    static void reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace bi
