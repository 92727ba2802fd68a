#pragma once
// A coin burst: PerformAnimation plays a copy of the coin particle effect where the effect
// itself stands.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace bi {
class ParticleEffect;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace bi

class CoinFlyingEffect : public bi::Component {
public:
    static inline bi::Ref<CoinFlyingEffect> Instance;

    bi::Ref<bi::RectTransform> destination;
    bi::Ref<bi::GameObject> coinTemplate;
    bi::Ref<bi::ParticleEffect> coinFX;

    // `worldPos` does not place the burst: the copy plays at coinFX's own position.
    void PerformAnimation(const glm::vec3& worldPos);

    void on_created() override;

    static void reflect(bi::TypeBuilder<CoinFlyingEffect>& t);
};
