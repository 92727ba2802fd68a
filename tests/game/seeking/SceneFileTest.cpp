// The seeking components as a scene file names them: every type and field under its game name,
// references bound by object path.

#include "platform/scene/SceneLoader.h"

#include <nlohmann/json.hpp>
#include "tests/game/seeking/SeekingFixture.h"

namespace seeking::test {
namespace {

// Builds a bot and a player from JSON held in the test and checks that the loader turned names and
// paths into live components. The text is parsed, built into the fixture's scene, and stepped once
// before anything is read back. The bot's checks cover references to components and to plain
// objects, a component switched off in the file, a number, and a value the health bar works out
// for itself. The player is checked only for having its component.
class SceneFileTest : public SeekingTest {};

TEST_F(SceneFileTest, ACharacterReadsWithEveryFieldUnderItsGameName) {
    // Paths run from a root object down through its children, as in Bot/Panel/Counter. Components
    // on Bot name children that appear later in the text, and Player points into Bot's tree, so
    // references cannot be bound while objects are still being read in order. Several fields are
    // null, and the build has to accept them too.
    const bi::ParsedScene file{"character.json",
                               bi::Json::parse(R"({"objects": [
        {"name": "Bot", "tag": "Player", "components": [
            {"type": "CapsuleCollider", "isTrigger": true},
            {"type": "NavMeshAgent"},
            {"type": "MeshRenderer"},
            {"type": "OffScreenIndicatorTarget"},
            {"type": "Hider_Bot", "anim": "Bot/HiderSkin", "rend": "Bot", "allRend": ["Bot/HiderSkin"],
             "agent": "Bot", "hasReached": false, "spot": null, "indicatorTarget": "Bot",
             "freezeObj": "Bot/Ice", "warningIcon": "Bot/Warning", "bloodFX": "Bot/Blood", "isHiding": false,
             "particleFX": "Bot/DeathFX", "blackTexture": null, "healthBar": "Bot/Bar", "isDead": false},
            {"type": "Seeker_Bot", "enabled": false, "seekerSkin": "Bot/SeekerSkin", "hiderSkin": "Bot/HiderSkin",
             "counterText": "Bot/Panel/Counter", "agent": "Bot", "rend": "Bot", "indicatorTarget": "Bot",
             "radar": "Bot/Radar", "stunnedFX": "Bot/Blood", "timer": "Bot/Radar", "warning": "Bot/Warning",
             "canKill": false, "col": "Bot", "outlineMat": null, "anim": null, "hiderPlayer": null,
             "hiderBot": null, "speed": 3.5},
            {"type": "BotHiderState"}],
         "children": [
            {"name": "HiderSkin", "components": [{"type": "Animator"}]},
            {"name": "SeekerSkin", "active": false, "components": [{"type": "BloodFXBot"}]},
            {"name": "Ice", "active": false},
            {"name": "Warning", "active": false},
            {"name": "Radar", "active": false},
            {"name": "Blood", "components": [{"type": "ParticleEffect"}]},
            {"name": "DeathFX", "active": false},
            {"name": "Panel", "children": [{"name": "Counter", "components": [{"type": "Text"}]}]},
            {"name": "Bar", "components": [
                {"type": "HealthBar", "main": "Bot/Bar/Main", "fill": "Bot/Bar/Main", "health": 4,
                 "isTakingDamage": false, "isDead": false, "maxHealth": 1, "hider": null, "hiderBot": null,
                 "seekerBot": null, "isPlayerDealingDamage": false},
                {"type": "HealthBarAlligner", "canvas": "Bot/Bar/Main"}],
             "children": [{"name": "Main", "components": [{"type": "Image"}]}]}]},
        {"name": "Player", "tag": "Player", "components": [
            {"type": "Seeker", "enabled": false, "counterText": "Bot/Panel/Counter", "joyStick": null,
             "playerSeekerCam": "Bot/Radar", "radar": "Bot/Radar", "arrowIcon": "Bot/Warning",
             "seekerSkin": "Bot/SeekerSkin", "hiderSkin": "Bot/HiderSkin", "trailSFX": "Bot/Blood",
             "timer": "Bot/Radar", "canKill": false, "col": null, "hiderBot": null}],
         "children": [{"name": "Skin", "components": [{"type": "BloodFXPlayer"}]}]}]})"),
                               {},
                               {}};
    // Filled by the loader when the build fails, and printed by the assertion.
    std::string why;
    {
        // The Build object lives only for this block, so it has ended before the scene is stepped.
        bi::Scene::Build build(engine.scene());
        ASSERT_TRUE(bi::SceneLoader::build(engine, file, why)) << why;
    }
    step();
    bi::GameObject& bot = *engine.scene().find("Bot");
    const auto* hider = bot.get_component<Hider_Bot>();
    ASSERT_NE(hider, nullptr);
    // The file gives only the object path Bot/Bar; the field's type picks the HealthBar among the
    // components on that object.
    EXPECT_EQ(hider->healthBar.get(), engine.scene().find("Bot/Bar")->get_component<HealthBar>());
    // Here the path stands for the object itself. Ice is inactive in the file, so this also shows
    // that a reference to an inactive object is bound.
    EXPECT_EQ(hider->freezeObj.get(), &bot.transform().find("Ice")->game_object());
    const auto* seeker = bot.get_component<Seeker_Bot>();
    ASSERT_NE(seeker, nullptr);
    EXPECT_FALSE(seeker->enabled());
    // 3.5 has an exact float form, so plain equality is enough.
    EXPECT_EQ(seeker->speed, 3.5f);
    EXPECT_EQ(seeker->counterText->game_object().name(), "Counter");
    // The file says health 4 and maxHealth 1, and the bar ends with a maximum of 4, so the
    // maxHealth written in a scene file has no effect here.
    EXPECT_EQ(hider->healthBar->maxHealth, 4) << "the bar's starting health is its scene value";
    ASSERT_NE(engine.scene().find("Player")->get_component<Seeker>(), nullptr);
}

}  // namespace
}  // namespace seeking::test
