/*
 * Makes a new copy of the coin effect for each burst, so calls close together each get their own
 * burst instead of restarting a shared one; without coinFX a call does nothing.
 */
#include "game/economy/CoinFlyingEffect.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/RectTransform.h"

void CoinFlyingEffect::on_created() {
    Instance = this;
}

void CoinFlyingEffect::PerformAnimation(const glm::vec3&) {
    if (!coinFX) return;
    const bi::Transform& source = coinFX->transform();
    bi::GameObject& copy =
        scene().instantiate(coinFX->game_object(), source.position(), source.rotation());
    // Looked up on the copy, so the original coinFX is left as it was.
    if (auto* burst = copy.get_component<bi::ParticleEffect>()) burst->play(true);
}

void CoinFlyingEffect::reflect(bi::TypeBuilder<CoinFlyingEffect>& t) {
    t.field("destination", &CoinFlyingEffect::destination);
    t.field("coinTemplate", &CoinFlyingEffect::coinTemplate);
    t.field("coinFX", &CoinFlyingEffect::coinFX);
}
