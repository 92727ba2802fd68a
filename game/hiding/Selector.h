#pragma once
// The base of a character's look: the animator of the skin it shows (none here).

#include "platform/core/Component.h"

namespace bi {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace bi

class Selector : public bi::Component {
public:
    virtual bi::Animator* GetAnimator() { return nullptr; }

    static void reflect(bi::TypeBuilder<Selector>&) {}
};
