// A paint puddle: its splash takes the puddle's colour when created and plays once per contact
// unless it is still playing. The repaint itself is the Hider's.

#include "game/hiding/Puddle.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

void Puddle::on_created() {
    if (ps && rend && rend->shared_material) ps->start_color = rend->shared_material->color;
}

void Puddle::PlayFX() {
    if (ps && !ps->is_playing()) ps->play(true);
}

void Puddle::reflect(bi::TypeBuilder<Puddle>& t) {
    t.field("colorTex", &Puddle::colorTex);
    t.field("ps", &Puddle::ps);
    t.field("rend", &Puddle::rend);
    t.method("PlayFX", &Puddle::PlayFX);
}
