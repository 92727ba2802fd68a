#pragma once
// On the computer-controlled seeker's skin: the strike of its "Hit" animation plays the blood
// effect of the hiders its seeker touches.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class BloodFXBot : public bi::Component {
public:
    static void reflect(bi::TypeBuilder<BloodFXBot>& t);

private:
    void Hit();
};
