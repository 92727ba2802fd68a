/*
 * Builds a small scene in code and gives tests plain pointers to its parts, so they can set
 * fields, step time and read results. The constructor installs the engine modules and registers
 * the component types; a test then calls build once, which creates the objects inside a Build
 * scope and runs one frame. The Bot and Player structs only point at what the scene holds, so they
 * are valid while the engine and those objects live. No role is assigned here: seekers start
 * disabled, and a test enables one and calls its OnStart itself. Time moves only through the
 * stepping helpers, in frames of fixed length.
 */
#pragma once
// What the seeking tests share: a headless engine with the rooms the characters use, every game
// room's components registered, and a small game scene built like a scene file (every object and
// field first, the hooks after):
//   "Level"    the level in play (Level, NavMeshSurface) with a 24 x 24 m walkable floor that is
//              also a solid box collider, so every trigger volume hears it
//   "Levels"   the level sequence at position 2 (position 1 is an unused tutorial entry), and an
//              inactive seek tutorial object
//   "Roster"   PlayerManager; the player ("Player": Hider, PlayerMode, disabled Seeker, joystick
//              movement, its bar) and the bots ("Bot1" ...), each with a trigger capsule, an
//              agent, a renderer, Hider_Bot, a disabled Seeker_Bot, skins, bar, radar, warning
//              and countdown label
//   "Spots"    HidingSpotHolder with the spots asked for (free, enabled)
//   "Canvas"   UIManager with a revive and a fail screen, GoalManager with a kill count, and the
//              level clock (where the player hides long enough never to end a test; 45 s in seek
//              mode)

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/economy/EconomyComponents.h"
#include "game/economy/SkinSelector.h"
#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/HidingComponents.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/HidingSpotHolder.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelflowComponents.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/Timer.h"
#include "game/levelflow/UIManager.h"
#include "game/seeking/BloodFXBot.h"
#include "game/seeking/BloodFXPlayer.h"
#include "game/seeking/HealthBar.h"
#include "game/seeking/Seeker.h"
#include "game/seeking/Seeker_Bot.h"
#include "game/seeking/SeekingComponents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ReadContext.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderModule.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace seeking::test {

// Fixed step of 60 frames a second, so durations in tests turn into frame counts: 0.5 s is 30
// frames.
inline constexpr float frame = 1.f / 60;

// The skins' animator: each trigger the characters fire leads to the state of its name, except
// that "Run" and "Idle" wait for a "Hit" to play out; "Hit" calls the method "Hit" (the strike) a
// tenth of a second in.
inline std::shared_ptr<bi::AnimatorController> character_controller() {
    // Put into the six looping entries below but not into "Hit", which is why a "Run" or "Idle"
    // trigger cannot cut a strike short.
    const std::string moves =
        R"("transitions": [{"to": "Idle", "trigger": "Idle"}, {"to": "Run", "trigger": "Run"}])";
    std::string text = R"({"defaultState": "Idle", "states": [)";
    // Each entry ends in a comma, which is valid JSON only because "Hit" is always appended after
    // the loop as the last state.
    for (const char* name : {"Idle", "Run", "Counting", "Scan", "Die", "Sit"})
        text += std::string(R"({"name": ")") + name + R"(", )" + moves + "}, ";
    // An exitTime of 1 returns to "Idle" once the clip has played through. The anyState entries
    // also apply during "Hit", so "Scan" or "Die" can still interrupt it.
    text += R"({"name": "Hit", "events": [{"time": 0.1, "method": "Hit"}],
                "transitions": [{"to": "Idle", "exitTime": 1}]}],
        "anyState": [{"to": "Counting", "trigger": "Counting"}, {"to": "Scan", "trigger": "Scan"},
                     {"to": "Die", "trigger": "Die"}, {"to": "Sit", "trigger": "Sit"}, {"to": "Hit", "trigger": "Hit"}]})";
    std::string why;
    auto controller = bi::AnimatorController::parse(text, "character.json", why);
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    // If parsing fails, the reason is reported and a null controller is returned.
    EXPECT_TRUE(controller) << why;
    return controller;
}

// Handles to one bot, filled by make_bot; copying the struct copies pointers, not the bot. Both
// roles sit on the same object and share its agent, renderer and collider.
struct Bot {
    bi::GameObject* object = nullptr;
    Hider_Bot* hider = nullptr;
    Seeker_Bot* seeker = nullptr;
    HealthBar* bar = nullptr;
    bi::GameObject* barMain = nullptr;
    bi::Image* fill = nullptr;
    bi::NavMeshAgent* agent = nullptr;
    bi::MeshRenderer* rend = nullptr;
    bi::CapsuleCollider* col = nullptr;
    // Belongs to the "Skin" child inside seekerSkin, not to seekerSkin itself, and is where the
    // "Hit" event is raised.
    bi::Animator* seekerAnim = nullptr;
    bi::GameObject* seekerSkin = nullptr;
    bi::GameObject* hiderSkin = nullptr;
    bi::GameObject* warning = nullptr;
    // Parent of the counter. Hiding the label at zero leaves the panel itself shown, so tests
    // check the two separately.
    bi::GameObject* panel = nullptr;
    bi::Text* counter = nullptr;
    bi::ParticleEffect* blood = nullptr;
    bi::GameObject* deathFX = nullptr;
    bi::OffScreenIndicatorTarget* indicator = nullptr;

    // 0 for a bot blended into its spot and 1 for one that is shown.
    float alpha() const { return rend->material().color.a; }
    glm::vec3 position() const { return object->transform().position(); }
    // Writes the transform directly and gives the agent no destination. Contacts and the seeker's
    // choice of target follow only after frames have been stepped.
    void place(const glm::vec3& p) const { object->transform().set_position(p); }
};

// The player has both roles on one object too, but it moves by joystick and has no agent, so tests
// move it with place.
struct Player {
    bi::GameObject* object = nullptr;
    Hider* hider = nullptr;
    Seeker* seeker = nullptr;
    HealthBar* bar = nullptr;
    bi::CapsuleCollider* col = nullptr;
    JoystickMovement* movement = nullptr;
    bi::ParticleEffect* blood = nullptr;
    bi::ParticleEffect* trail = nullptr;
    // The same animator serves with and without store_look; the flag only adds a SkinSelector that
    // lists its skin.
    bi::Animator* skinAnim = nullptr;
    bi::GameObject* radar = nullptr;
    bi::GameObject* camera = nullptr;
    bi::GameObject* arrow = nullptr;
    bi::GameObject* panel = nullptr;
    bi::Text* counter = nullptr;
    bi::FixedJoystick* joystick = nullptr;

    void place(const glm::vec3& p) const { object->transform().set_position(p); }
};

struct SceneSpec {
    // Goes to the level in play, while playerHides goes to the roster. Neither is derived from the
    // other, so a test that needs them to agree sets both.
    GameMode mode = GameMode::HideAndSeek;
    bool playerHides = true;
    int bots = 1;
    std::vector<glm::vec3> spots{};
    // Saved as the count of completed levels. The default is above 0, so a seeker's countdown ends
    // by showing the level clock unless a test asks for 0.
    int infiniteLevel = 5;
    bool seekTutorial = false;
};

class SeekingTest : public ::testing::Test {
protected:
    // The fixed seed makes random choices, such as wander points, repeat from run to run.
    // Component types are registered here, before any test can build a scene that uses them.
    explicit SeekingTest(uint64_t seed = 1) : engine({.seed = seed, .echo_log = false}) {
        bi::install_render(engine);
        bi::install_physics(engine);
        bi::install_nav(engine);
        bi::install_input(engine);
        bi::install_ui(engine);
        bi::install_anim(engine);
        bi::install_tween(engine);
        register_levelflow_components(engine.registry());
        register_hiding_components(engine.registry());
        register_economy_components(engine.registry());
        register_seeking_components(engine.registry());
    }

    // Declared first, so it is constructed before the members below and destroyed after them.
    bi::Engine engine;
    // The player seeker's skin behind the store's look (SkinSelector), as the game scene has it.
    bool store_look = false;
    // One controller shared by the player's and the bots' animators, parsed anew for each test.
    std::shared_ptr<bi::AnimatorController> controller = character_controller();
    // Tests keep references to elements, so nothing may be appended once build has returned;
    // growing the vector would leave those references dangling.
    std::vector<Bot> bots;
    std::vector<HidingSpot*> spots;
    Player player;
    Level* level = nullptr;
    LevelManager* levels = nullptr;
    PlayerManager* roster = nullptr;
    HidingSpotHolder* holder = nullptr;
    UIManager* ui = nullptr;
    GoalManager* goals = nullptr;
    Timer* clock = nullptr;
    bi::GameObject* seekTutorial = nullptr;
    bi::GameObject* reviveScreen = nullptr;
    bi::GameObject* levelTimer = nullptr;  // the clock display the seekers show
    bi::BoxCollider* floor = nullptr;
    // Engine time of the last start_clock. While it is 0, run_to counts from the start of the
    // engine.
    double clock_start_ = 0;

    // Without a parent the object goes to the top level of the scene. Tests also call this after
    // build, for pickups and sensors.
    bi::GameObject& object(const std::string& name, bi::GameObject* parent = nullptr,
                           bool active = true) {
        bi::GameObject& o = engine.scene().create(name, parent);
        o.set_active(active);
        return o;
    }

    // Builds the scene and runs its first frame (every play has begun).
    void build(const SceneSpec& spec) {
        {
            // The inner braces matter: the guard holds the hooks back until the scene is complete,
            // so it must be gone before the first frame runs.
            bi::Scene::Build scene(engine.scene());
            // Comes first because make_roster hands levelTimer, created here, to the player's and
            // the bots' seekers.
            make_level(spec);
            make_roster(spec);
            make_spots(spec);
            make_canvas();
        }
        step();
    }

    void step(int frames = 1) { engine.run_frames(frames, frame); }
    void run(double seconds) { engine.run_for(seconds, frame); }
    // Steps until `done` holds, at most `seconds`; true when it held.
    bool run_until(const std::function<bool()>& done, double seconds) {
        // Checks before each step, so a condition that already holds costs no frame, and once more
        // after the last step. For example, 0.1 s allows six frames and seven checks.
        for (double t = 0; t < seconds; t += frame) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // Makes the bot a seeker as role assignment does: out of the roster, its seeker enabled.
    Seeker_Bot& make_seeker(Bot& bot) {
        // Removes the bot by value, so a bot that is not in the list is no error. OnStart is left
        // to the caller, who chooses between a countdown and an immediate hunt.
        std::erase(roster->hiders, bi::Ref<Hider_Bot>(bot.hider));
        bot.seeker->set_enabled(true);
        return *bot.seeker;
    }

    // Marks now as 0 for `run_to`.
    void start_clock() { clock_start_ = engine.time().time(); }
    // Runs the frames that end no later than `seconds` after the mark.
    void run_to(double seconds) {
        while (engine.time().time() - clock_start_ + frame <= seconds + 1e-6) step();
    }

    // Sets a reference field by its scene name, as a scene file would (private fields included).
    static void set_ref(bi::Component& c, const char* field, bi::GameObject& target) {
        // Looks the field up by name in the type's reflection data, which reaches fields the test
        // could not assign directly. A misspelt name fails the assertion below instead of being
        // ignored.
        const bi::TypeInfo* info = c.type_info();
        ASSERT_NE(info, nullptr) << c.type_name();
        const bi::FieldInfo* f = info->fields.find(field);
        ASSERT_NE(f, nullptr) << info->name << "." << field;
        bi::ReadContext ctx;
        // Reading only records the reference by path; the loop below binds it straight to the
        // target. A failing ASSERT leaves this function alone, so the build carries on with the
        // field unset.
        ASSERT_TRUE(f->read(info->owner_of(&c), bi::Json(target.path()), ctx)) << ctx.error();
        for (auto& pending : ctx.pending_refs()) {
            std::string why;
            ASSERT_TRUE(pending->bind(target, why)) << why;
        }
    }

    // The roster's bots in order, as handles.
    std::vector<Hider_Bot*> roster_bots() const {
        // A snapshot taken at the time of the call, so callers can change the roster while they go
        // through it. Bots already turned into seekers are missing from it.
        std::vector<Hider_Bot*> out;
        for (const auto& bot : roster->hiders) out.push_back(bot.get());
        return out;
    }

private:
    void make_level(const SceneSpec& spec) {
        bi::GameObject& root = object("Level");
        level = &root.add_component<Level>();
        level->gameMode = spec.mode;
        // Applies to the "Level" object; the two tutorial levels keep their own default timer.
        level->timer = 10000;
        root.add_component<bi::NavMeshSurface>();
        bi::GameObject& ground = object("Floor", &root);
        ground.add_component<bi::MeshFilter>().mesh = bi::Mesh::plane(24, 24);
        ground.add_component<bi::NavMeshSource>();
        floor = &ground.add_component<bi::BoxCollider>();
        // The box is 0.2 thick and centred at -0.1, so it spans -0.2 to 0 and its top lies level
        // with the walkable plane, where the characters stand.
        floor->set_size({24, 0.2f, 24});
        floor->set_center({0, -0.1f, 0});

        // Starts hidden, so finding it active proves that a seeker has shown it.
        levelTimer = &object("LevelTimerDisplay", nullptr, false);
        bi::GameObject& tutorial = object("HideTutorial");
        tutorial.add_component<Level>();
        seekTutorial = &object("SeekTutorial", nullptr, spec.seekTutorial);
        seekTutorial->add_component<Level>();
        // Both values are written before the LevelManager exists, so they are in the save data by
        // the time its hooks run.
        bi::save_store(engine).set_int("CurrentLevel", 2);
        bi::save_store(engine).set_int("InfiniteLevel", spec.infiniteLevel);
        levels = &object("Levels").add_component<LevelManager>();
        levels->levels = {&tutorial, &root};
        // Position 2 then holds the seek tutorial in place of the normal level. The "Level" object
        // stays in the scene and still supplies the floor.
        if (spec.seekTutorial) levels->levels = {&tutorial, seekTutorial};
        levels->seekTutLevel = seekTutorial;
    }

    void make_roster(const SceneSpec& spec) {
        bi::GameObject& root = object("Roster");
        roster = &root.add_component<PlayerManager>();
        // Sets the flag alone; the components are not switched to match it, so a test in seek mode
        // enables the player's seeker itself.
        roster->isHider = spec.playerHides;
        make_player(root);
        for (int i = 0; i < spec.bots; ++i) make_bot(root, i);
    }

    void make_player(bi::GameObject& root) {
        Player& p = player;
        p.object = &object("Player", &root);
        p.object->set_tag("Player");
        // A far corner from the bots, which start at z = 8, so that nobody is in contact when the
        // scene begins.
        p.object->transform().set_position({-10, 0, -10});
        p.col = &p.object->add_component<bi::CapsuleCollider>();
        p.col->set_trigger(true);
        p.col->set_center({0, 1, 0});
        p.hider = &p.object->add_component<Hider>();
        p.object->add_component<PlayerMode>();
        p.seeker = &p.object->add_component<Seeker>();
        p.seeker->set_enabled(false);
        p.movement = &p.object->add_component<JoystickMovement>();
        // Keeps the joystick from moving the player, so it stays where a test puts it. The speed
        // of 10 is the base for the boosts, as in 10, 11.5 and 13.
        p.movement->set_enabled(false);
        p.movement->MoveSpeed = 10;
        bi::GameObject& bar = object("PlayerBar", p.object);
        p.bar = &bar.add_component<HealthBar>();
        p.bar->main = &object("Main", &bar, false);
        // Lies under "Main", so it is shown and hidden together with the bar.
        p.bar->fill = &object("Fill", p.bar->main.get()).add_component<bi::Image>();
        p.hider->healthBar = p.bar;
        p.blood = &object("Blood", p.object).add_component<bi::ParticleEffect>();
        // Otherwise the effect could already be playing at the start, and is_playing would prove
        // nothing about a strike.
        p.blood->play_on_awake = false;
        p.hider->bloodFX = p.blood;
        p.trail = &object("Trail", p.object).add_component<bi::ParticleEffect>();
        p.trail->play_on_awake = false;
        p.seeker->trailSFX = p.trail;
        p.seeker->hiderSkin = &object("HiderSkin", p.object);
        p.seeker->seekerSkin = &object("SeekerSkin", p.object, false);
        bi::GameObject& skin = object("Skin", p.seeker->seekerSkin.get());
        p.skinAnim = &skin.add_component<bi::Animator>();
        p.skinAnim->controller = controller;
        skin.add_component<BloodFXPlayer>();
        // Read during build, so a test has to set store_look before calling it.
        if (store_look)
            p.seeker->seekerSkin->add_component<SkinSelector>().characterSkins.emplace_back(&skin);
        p.radar = &object("Radar", p.object, false);
        p.seeker->radar = p.radar;
        p.camera = &object("SeekerCam", p.object, false);
        p.seeker->playerSeekerCam = p.camera;
        p.arrow = &object("Arrow", p.object);
        p.seeker->arrowIcon = p.arrow;
        // A child of the roster and not of the player, unlike a bot's panel, which hangs on the
        // bot.
        p.panel = &object("Panel", &root, false);
        p.counter = &object("Counter", p.panel).add_component<bi::Text>();
        p.seeker->counterText = p.counter;
        p.joystick = &object("Joystick", &root).add_component<bi::FixedJoystick>();
        p.seeker->joyStick = p.joystick;
        p.seeker->timer = levelTimer;
    }

    void make_bot(bi::GameObject& root, int index) {
        Bot b;
        b.object = &object("Bot" + std::to_string(index + 1), &root);
        b.object->set_tag("Player");
        // Bots stand in a row 3 m apart: index 0 at x = -6, 1 at -3 and 2 at 0. Names count from
        // 1, so bots[0] is "Bot1".
        b.object->transform().set_position({-6.f + 3.f * float(index), 0, 8});
        b.col = &b.object->add_component<bi::CapsuleCollider>();
        b.col->set_trigger(true);
        b.col->set_center({0, 1, 0});
        b.agent = &b.object->add_component<bi::NavMeshAgent>();
        b.rend = &b.object->add_component<bi::MeshRenderer>();
        // Every bot gets a material of its own, so fading one into its spot does not fade the
        // others.
        b.rend->shared_material = std::make_shared<bi::Material>();
        b.hider = &b.object->add_component<Hider_Bot>();
        b.seeker = &b.object->add_component<Seeker_Bot>();
        b.seeker->set_enabled(false);
        // Both roles get the same agent, and below the same renderer and indicator, so what the
        // hider has left in them is what the seeker starts with.
        b.hider->agent = b.seeker->agent = b.agent;
        b.hider->rend = b.seeker->rend = b.rend;
        // Separate from the bot's normal material, so a test can tell from shared_material whether
        // the seeker has put the outline on.
        b.seeker->outlineMat = std::make_shared<bi::Material>();
        b.seeker->outlineMat->shader = bi::ShaderKind::outline;

        b.hiderSkin = &object("HiderSkin", b.object);
        b.hider->anim = &b.hiderSkin->add_component<bi::Animator>();
        b.hider->anim->controller = controller;
        b.seekerSkin = &object("SeekerSkin", b.object, false);
        bi::GameObject& skin = object("Skin", b.seekerSkin);
        b.seekerAnim = &skin.add_component<bi::Animator>();
        b.seekerAnim->controller = controller;
        skin.add_component<BloodFXBot>();
        b.seeker->hiderSkin = b.hiderSkin;
        b.seeker->seekerSkin = b.seekerSkin;

        bi::GameObject& bar = object("Bar", b.object);
        b.bar = &bar.add_component<HealthBar>();
        b.barMain = &object("Main", &bar, false);
        b.bar->main = b.barMain;
        b.fill = &object("Fill", b.barMain).add_component<bi::Image>();
        b.bar->fill = b.fill;
        b.hider->healthBar = b.bar;
        b.blood = &object("Blood", b.object).add_component<bi::ParticleEffect>();
        b.blood->play_on_awake = false;
        b.hider->bloodFX = b.blood;
        b.deathFX = &object("DeathFX", b.object, false);
        // particleFX is set by its scene name because it cannot be assigned from here like the
        // public fields around it.
        set_ref(*b.hider, "particleFX", *b.deathFX);
        b.indicator = &b.object->add_component<bi::OffScreenIndicatorTarget>();
        // Off at first: a countdown start switches it on, and a start after being caught leaves it
        // off.
        b.indicator->set_enabled(false);
        b.hider->indicatorTarget = b.seeker->indicatorTarget = b.indicator;
        b.seeker->radar = &object("Radar", b.object, false);
        b.warning = &object("Warning", b.object, false);
        b.seeker->warning = b.warning;
        b.panel = &object("Panel", b.object, false);
        b.counter = &object("Counter", b.panel).add_component<bi::Text>();
        b.seeker->counterText = b.counter;
        b.seeker->timer = levelTimer;
        // Stored last, when every handle is filled in; the vector keeps the order of the roster
        // object's children.
        bots.push_back(b);
    }

    void make_spots(const SceneSpec& spec) {
        bi::GameObject& root = object("Spots");
        holder = &root.add_component<HidingSpotHolder>();
        // Spots are created in the order of the spec, so spots[0] is the first position asked for.
        // An empty list still gives a holder, with nothing in it.
        for (size_t i = 0; i < spec.spots.size(); ++i) {
            bi::GameObject& spot = object("Spot" + std::to_string(i + 1), &root);
            spot.transform().set_position(spec.spots[i]);
            spots.push_back(&spot.add_component<HidingSpot>());
        }
    }

    void make_canvas() {
        bi::GameObject& canvas = object("Canvas");
        ui = &canvas.add_component<UIManager>();
        // The three result screens start hidden, so one that is active later was opened by the
        // game.
        reviveScreen = &object("Revive", &canvas, false);
        ui->reviveScreen = reviveScreen;
        ui->failScreen = &object("Fail", &canvas, false);
        ui->winningScreen = &object("Win", &canvas, false);
        goals = &object("Goals", &canvas).add_component<GoalManager>();
        goals->killCountText = &object("KillCount", &canvas).add_component<bi::Text>();
        // This is the Timer component; levelTimer is a separate object, the display that the
        // seekers switch on.
        clock = &object("Clock", &canvas).add_component<Timer>();
    }
};

}  // namespace seeking::test
