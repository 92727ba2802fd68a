#pragma once
// On the player seeker's skin: the strike of its "Hit" animation plays the blood effect of the
// bot the player last touched.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class BloodFXPlayer : public bi::Component {
public:
    static void reflect(bi::TypeBuilder<BloodFXPlayer>& t);

private:
    void Hit();
};
