#pragma once
// Names a seeker power-up kind in the scene.

#include "game/levelflow/SeekerPowerUps.h"
#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class SeekerPowerupManager : public bi::Component {
public:
    SeekerPowerUps seekerPowerUps = SeekerPowerUps::FreezeOpponents;

    static void reflect(bi::TypeBuilder<SeekerPowerupManager>& t);
};
