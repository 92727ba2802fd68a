// One of three skies by the completed-level count: up to 4 the first, 5 to 8 the second, 9 and
// more the third, each with the picture of the sky after it (the third's next is the first).
// Without a level sequence in the scene the count reads as 0.

#include "game/economy/SkyboxSelector.h"

#include "game/levelflow/LevelManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"

void SkyboxSelector::on_play_begins() {
    const bi::Ref<bi::GameObject> skies[] = {skyBox1, skyBox2, skyBox3};
    const std::shared_ptr<bi::Texture2D> previews[] = {skyBox1Preview, skyBox2Preview,
                                                       skyBox3Preview};
    for (const auto& sky : skies)
        if (sky) sky->set_active(false);
    const int completed = LevelManager::Instance ? LevelManager::Instance->infiniteLevel : 0;
    const int shown = completed <= 4 ? 0 : completed <= 8 ? 1 : 2;
    if (skies[shown]) skies[shown]->set_active(true);
    if (currentSkyBoxImage) currentSkyBoxImage->sprite = previews[shown];
    if (nextSkyBoxImage) nextSkyBoxImage->sprite = previews[(shown + 1) % 3];
}

void SkyboxSelector::reflect(bi::TypeBuilder<SkyboxSelector>& t) {
    t.field("skyBox1", &SkyboxSelector::skyBox1);
    t.field("skyBox2", &SkyboxSelector::skyBox2);
    t.field("skyBox3", &SkyboxSelector::skyBox3);
    t.field("skyBox1Preview", &SkyboxSelector::skyBox1Preview);
    t.field("skyBox2Preview", &SkyboxSelector::skyBox2Preview);
    t.field("skyBox3Preview", &SkyboxSelector::skyBox3Preview);
    t.field("currentSkyBoxImage", &SkyboxSelector::currentSkyBoxImage);
    t.field("nextSkyBoxImage", &SkyboxSelector::nextSkyBoxImage);
}
