// The goal strip's star animation. In the hide tutorial the strip is centred horizontally; this
// is done when play begins, when the level sequence has read the completed-level count whatever
// order the scene's objects were created in.

#include "game/levelflow/StarTweener.h"

#include "game/levelflow/LevelManager.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

void StarTweener::on_created() {
    Instance = this;
}

void StarTweener::on_play_begins() {
    if (!LevelManager::Instance || LevelManager::Instance->infiniteLevel > 0) return;
    if (stars.empty() || !stars[0]) return;
    if (bi::Transform* strip = stars[0]->transform().parent())
        if (auto* rect = strip->game_object().get_component<bi::RectTransform>())
            rect->anchored_position.x = 0;
}

void StarTweener::SpawnStar() {
    if (starAnim) starAnim->play();
}

void StarTweener::reflect(bi::TypeBuilder<StarTweener>& t) {
    t.field("stars", &StarTweener::stars);
    t.field("starAnim", &StarTweener::starAnim);
    t.field("index", &StarTweener::index);
    t.method("SpawnStar", &StarTweener::SpawnStar);
}
