#pragma once
// What the hiding tests share: a headless engine with every room the hiding components use, the
// game's types registered, and a small level built like a scene file (every object and field
// first, the hooks after):
// - a level sequence of two levels, each with its colours (the second is the primary) and a
//   single-colour mask of its first colour;
// - a Mask with the masks of characters 0 and 1: a checker mask of opaque black over the lower
//   half (the judged pixels), and per object type a template whose lower-left quarter is opaque
//   red (it takes the primary colour) and whose other pixels are the level's first colour;
// - the roster (player hides), the goal bar, the interface manager and the hide tutorial;
// - the player's character "Player": controller, capsule, Hider, PlayerMode, JoystickMovement,
//   and a look with two skins (each a painted renderer and an animator);
// - spots under a HidingSpotHolder, each with a trigger box, cut-out, centre and coin icon.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/EconomyComponents.h"
#include "game/hiding/CharacterSelection.h"
#include "game/hiding/Hider.h"
#include "game/hiding/HidingComponents.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/HidingSpotHolder.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/Mask.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelflowComponents.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/Tutorial.h"
#include "game/levelflow/UIManager.h"
#include "game/seeking/SeekingComponents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ReadContext.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintModule.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace hiding::test {

inline constexpr float frame = 1.f / 60;
inline constexpr int side = Mask::mask_size;

// Level 1 (the hide tutorial) and level 2: first colour, primary colour.
inline constexpr bi::Color level_colors[2][2] = {{{0.2f, 0.6f, 0.2f, 1}, {0.8f, 0.2f, 0.6f, 0.4f}},
                                                 {{0.2f, 0.2f, 0.8f, 1}, {1, 0.8f, 0, 1}}};

inline std::shared_ptr<bi::Texture2D> filled(const bi::Color& c, int w = side, int h = side) {
    auto t = std::make_shared<bi::Texture2D>(w, h);
    t->fill(c);
    return t;
}

// A colour as a texture stores it, 8 bits per channel.
inline bi::Color quantised(const bi::Color& c) {
    bi::Texture2D t(1, 1);
    t.set_pixel(0, 0, c);
    return t.get_pixel(0, 0);
}

// The colour of a correct double-colour paint job at (x, y) for a level of `colors`.
inline bi::Color double_color_at(int x, int y, const bi::Color (&colors)[2]) {
    return x < side / 2 && y < side / 2 ? colors[1] : colors[0];
}

inline const char* const controller_json = R"({
  "defaultState": "Idle",
  "states": [ { "name": "Idle" }, { "name": "Run" }, { "name": "Hit" }, { "name": "Spin" },
              { "name": "Sit" }, { "name": "Dead" } ],
  "anyState": [ { "to": "Idle", "trigger": "Idle" }, { "to": "Run", "trigger": "Run" },
                { "to": "Hit", "trigger": "Hit" }, { "to": "Spin", "trigger": "Spin" },
                { "to": "Sit", "trigger": "Sit" }, { "to": "Dead", "trigger": "Die" } ] })";

class HidingWorld {
public:
    HidingWorld() {
        bi::install_render(engine);
        bi::install_physics(engine);
        bi::install_paint(engine);
        bi::install_ui(engine);
        bi::install_anim(engine);
        bi::install_tween(engine);
        register_levelflow_components(engine.registry());
        register_hiding_components(engine.registry());
        register_seeking_components(engine.registry());
        register_economy_components(engine.registry());
        input.set_dev_keys(true);
        std::string why;
        controller = bi::AnimatorController::parse(controller_json, "hider.controller", why);
        EXPECT_TRUE(controller) << why;
    }

    bi::Engine engine{{.echo_log = false}};
    bi::Input& input = bi::install_input(engine);
    bi::PrefsStore& store = bi::save_store(engine);
    std::shared_ptr<bi::AnimatorController> controller;

    // The level.
    LevelManager* levels = nullptr;
    Level* level[2] = {};
    Mask* mask = nullptr;
    PlayerManager* roster = nullptr;
    GoalManager* goal = nullptr;
    UIManager* ui = nullptr;
    Tutorial* tutorial = nullptr;
    bi::Camera* camera = nullptr;
    // The player's character.
    bi::GameObject* player = nullptr;
    Hider* hider = nullptr;
    PlayerMode* mode = nullptr;
    JoystickMovement* movement = nullptr;
    bi::FixedJoystick* stick = nullptr;
    bi::CapsuleCollider* capsule = nullptr;
    CharacterSelection* look = nullptr;
    bi::GameObject* skins[2] = {};
    bi::GameObject* doneButton = nullptr;
    // PlayerMode's scene objects by field name.
    std::vector<std::pair<std::string, bi::GameObject*>> modeObjects;
    HidingSpotHolder* holder = nullptr;

    bi::GameObject& object(std::string name, bi::GameObject* parent = nullptr) {
        return engine.scene().create(std::move(name), parent);
    }
    void step(int frames = 1) { engine.run_frames(frames, frame); }
    void run(double seconds) { engine.run_for(seconds, frame); }

    // A character's (or a bot's) masks: checker over the lower half, templates per object type.
    static ObjectData character_masks(int id) {
        ObjectData data;
        data.characterId = id;
        data.maskChecker = filled({1, 1, 1, 1});
        for (int y = 0; y < side / 2; ++y)
            for (int x = 0; x < side; ++x) data.maskChecker->set_pixel(x, y, bi::colors::black);
        for (int type = 0; type < 7; ++type) {
            auto& entry = data.maskData.emplace_back();
            entry.objectType = ObjectType(type);
            entry.doubleColor = filled({0.5f, 0.5f, 0.5f, 1});
            for (int y = 0; y < side / 2; ++y)
                for (int x = 0; x < side / 2; ++x)
                    entry.doubleColor->set_pixel(x, y, bi::colors::red);
        }
        return data;
    }

    // The level in play is `current_level`; the templates' non-red pixels take its first colour,
    // so grey paint matches neither pattern.
    void make_level(int current_level = 2) {
        store.set_int("CurrentLevel", current_level);
        bi::GameObject& root = object("Levels");
        levels = &object("LevelManager").add_component<LevelManager>();
        for (int i = 0; i < 2; ++i) {
            bi::GameObject& o = object("Level" + std::to_string(i + 1), &root);
            level[i] = &o.add_component<Level>();
            level[i]->colors = {level_colors[i][0], level_colors[i][1]};
            level[i]->singleColorMask = filled(level_colors[i][0]);
            levels->levels.emplace_back(&o);
        }
        mask = &object("Mask").add_component<Mask>();
        mask->objectData = {character_masks(0), character_masks(1)};
        for (auto& data : mask->objectData)
            for (auto& entry : data.maskData)
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        if (entry.doubleColor->get_pixel(x, y) != bi::colors::red)
                            entry.doubleColor->set_pixel(x, y, level_colors[current_level - 1][0]);
        roster = &object("PlayerManager").add_component<PlayerManager>();
        roster->isHider = true;
        goal = &object("GoalManager").add_component<GoalManager>();
        ui = &object("UIManager").add_component<UIManager>();
        tutorial = &object("Tutorial").add_component<Tutorial>();
        bi::GameObject& cam = object("MainCamera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 10, -10});
        camera = &cam.add_component<bi::Camera>();
    }

    void make_player() {
        player = &object("Player", &roster->game_object());
        player->set_tag("Player");
        auto& controller_shape = player->add_component<bi::CharacterController>();
        controller_shape.set_center({0, 1, 0});
        capsule = &player->add_component<bi::CapsuleCollider>();
        capsule->set_center({0, 1, 0});
        capsule->set_trigger(true);
        hider = &player->add_component<Hider>();
        mode = &player->add_component<PlayerMode>();
        movement = &player->add_component<JoystickMovement>();
        bi::GameObject& ui_root = object("Joystick");
        stick = &ui_root.add_component<bi::FixedJoystick>();
        movement->joyStick = stick;
        bi::GameObject& look_object = object("Look", player);
        look = &look_object.add_component<CharacterSelection>();
        for (int i = 0; i < 2; ++i) {
            skins[i] = &object("Skin" + std::to_string(i), &look_object);
            skins[i]->add_component<bi::MeshFilter>().mesh = bi::Mesh::cube();
            skins[i]->add_component<bi::MeshRenderer>();
            skins[i]->add_component<bi::PaintableTexture>();
            skins[i]->add_component<bi::Animator>().controller = controller;
        }
        set_field(*look, "characterSkins", bi::Json::array({"a", "b"}), {skins[0], skins[1]});
        doneButton = &object("DoneButton");
        ui->doneButton = doneButton;
        for (const char* name : {"runModeVC", "bedVC", "tools", "toolsUI", "sprayButton",
                                 "doneButton", "unhideButton", "progressBar", "arrowAbovePlayer"}) {
            bi::GameObject* o = std::string(name) == "doneButton" ? doneButton : &object(name);
            modeObjects.emplace_back(name, o);
            set_ref(*mode, name, *o);
        }
        set_ref(*mode, "joyStick", ui_root);
        set_ref(*mode, "joystickMovement", *player);
        set_field(*mode, "paintMask", 0x30);
        set_field(*mode, "normalMask", 0x0F);
    }

    HidingSpot& make_spot(const std::string& name, const glm::vec3& at,
                          Pattern pattern = Pattern::SingleColor) {
        if (!holder) holder = &object("Spots").add_component<HidingSpotHolder>();
        bi::GameObject& o = object(name, &holder->game_object());
        o.transform().set_position(at);
        o.transform().set_euler_angles({0, 90, 0});
        auto& box = o.add_component<bi::BoxCollider>();
        box.set_size({3, 3, 3});
        box.set_center({0, 1.5f, 0});
        box.set_trigger(true);
        auto& spot = o.add_component<HidingSpot>();
        spot.pattern = pattern;
        spot.objectType = ObjectType::Car;
        set_field(spot, "pose", "Sit");
        set_field(spot, "pos", {0.5f, 0, 0.25f});
        set_ref(spot, "cutOut", object("CutOut", &o));
        bi::GameObject& center = object("Center", &o);
        center.transform().set_local_position({0, 0, 1});
        set_ref(spot, "center", center);
        bi::GameObject& coin = object("Coin", &o);
        coin.add_component<bi::Image>();
        set_ref(spot, "coinIcon", coin);
        return spot;
    }

    // Builds like a scene load: `make` creates the objects, which all wake when it returns.
    void build(const std::function<void()>& make) {
        {
            bi::Scene::Build scene(engine.scene());
            make();
        }
        step();
    }
    // The usual level: both managers, the player, and spots made by `spots`.
    void build_level(const std::function<void()>& spots = {}, int current_level = 2) {
        build([&] {
            make_level(current_level);
            make_player();
            if (spots) spots();
        });
        movement->OnStart();
    }

    // A scene-set field by name, read as a scene file reads it (private fields included). Each
    // object path in `value` binds, in order, to the matching entry of `refs`.
    template <class T>
    void set_field(T& component, const std::string& name, const bi::Json& value,
                   const std::vector<bi::GameObject*>& refs = {}) {
        const bi::TypeInfo* info = engine.registry().find(typeid(T));
        ASSERT_NE(info, nullptr);
        const bi::FieldInfo* field = info->fields.find(name);
        ASSERT_NE(field, nullptr) << name;
        bi::ReadContext ctx(&engine.assets());
        ASSERT_TRUE(field->read(info->owner_of(&component), value, ctx))
            << name << ": " << ctx.error();
        ASSERT_EQ(ctx.pending_refs().size(), refs.size()) << name;
        for (size_t i = 0; i < refs.size(); ++i) {
            std::string why;
            ASSERT_TRUE(ctx.pending_refs()[i]->bind(*refs[i], why)) << name << ": " << why;
        }
    }
    template <class T>
    void set_ref(T& component, const std::string& name, bi::GameObject& target) {
        set_field(component, name, "ref", {&target});
    }

    // The paint job on the character's shown skin.
    bi::Texture2D& paint() { return *hider->currentRend->material().main_texture; }
    void paint_all(const bi::Color& c) { paint().fill(c); }
    void paint_double(const bi::Color (&colors)[2]) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) paint().set_pixel(x, y, double_color_at(x, y, colors));
    }

    // Walks the character onto `at` with the stick held (teleported, the physics sees it next
    // step).
    void place_player(const glm::vec3& at) {
        player->transform().set_position(at);
        step(3);
    }
    void hold_stick() { stick->set_axes(0, 1); }
    void release_stick() { stick->set_axes(0, 0); }

    bi::Animator* animator() { return look->GetAnimator(); }
    bool logged(bi::LogLevel level, const std::string& fragment) {
        for (const bi::LogLine& line : engine.log().lines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    bi::GameObject* mode_object(const std::string& name) const {
        for (const auto& [n, o] : modeObjects)
            if (n == name) return o;
        return nullptr;
    }
};

class HidingTest : public ::testing::Test, public HidingWorld {};

}  // namespace hiding::test
