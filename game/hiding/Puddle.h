#pragma once
// A paint puddle (tagged "Puddle"): a hider running through it is repainted with `colorTex`, and
// its splash, coloured like the puddle, plays.

#include <memory>

#include "platform/core/Component.h"

namespace bi {
class MeshRenderer;
class ParticleEffect;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace bi

class Puddle : public bi::Component {
public:
    std::shared_ptr<bi::Texture2D> colorTex;
    bi::Ref<bi::ParticleEffect> ps;
    bi::Ref<bi::MeshRenderer> rend;

    // Plays the splash with its children, unless it is already playing.
    void PlayFX();

    void on_created() override;

    static void reflect(bi::TypeBuilder<Puddle>& t);
};
