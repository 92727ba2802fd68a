// Frame time of a level-sized scene at 540x960 on the software renderer (goal: 16.7 ms or less,
// 60 frames a second), and the cold start of blendin to its first drawn frame (goal: 300 ms or
// less). The scene: a floor, 48 wall and prop boxes, 8 cylinders, six outlined capsule
// characters (one half transparent), a particle effect, an off-screen indicator, and an
// interface of 14 images, a radial fill, a joystick and 6 labels, one of them a clock that
// changes every frame. The second frame adds a health bar over each character: a world-space
// canvas of a background and a fill, facing the way the camera looks. Set
// BLENDIN_BENCH_DUMP=file.png to write one frame of it. Last, the resident memory of blendin
// before its first frame and during a level (goal: 96 MB or less).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/OffscreenTarget.h"
#include "platform/device/Renderer.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Png.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

extern char** environ;

namespace {

constexpr glm::ivec2 screen{540, 960};

std::shared_ptr<bi::Material> material(bi::Color color,
                                       bi::ShaderKind shader = bi::ShaderKind::lit) {
    auto m = std::make_shared<bi::Material>();
    m->color = color;
    m->shader = shader;
    return m;
}

bi::GameObject& prop(bi::Engine& engine, const std::shared_ptr<bi::Mesh>& mesh,
                     std::shared_ptr<bi::Material> m, glm::vec3 position, glm::vec3 scale) {
    bi::GameObject& o = engine.scene().create("Prop");
    o.transform().set_position(position);
    o.transform().set_local_scale(scale);
    o.add_component<bi::MeshFilter>().mesh = mesh;
    o.add_component<bi::MeshRenderer>().shared_material = std::move(m);
    return o;
}

bi::GameObject& ui(bi::Engine& engine, bi::GameObject& parent, glm::vec2 centre, glm::vec2 size) {
    bi::GameObject& o = engine.scene().create("Element", &parent);
    o.set_layer(bi::ui_layer);
    auto& r = o.add_component<bi::RectTransform>();
    r.anchor_min = r.anchor_max = {0, 0};
    r.anchored_position = centre;
    r.size_delta = size;
    return o;
}

// A health bar 2.35 m over a character, as the character templates place it.
void health_bar(bi::Engine& engine, glm::vec3 character, const bi::Transform& camera) {
    bi::GameObject& bar = engine.scene().create("Bar");
    bar.transform().set_position(character + glm::vec3(0, 2.35f, 0));
    bar.transform().look_at(bar.transform().position() + camera.forward());
    auto& canvas = bar.add_component<bi::Canvas>();
    canvas.render_mode = bi::RenderMode::world_space;
    canvas.canvas_size = {120, 18};
    bar.add_component<bi::Image>().color = {0.11f, 0.09f, 0.16f, 0.75f};
    bi::GameObject& fill = engine.scene().create("Fill", &bar);
    auto& r = fill.add_component<bi::RectTransform>();
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size_delta = {-6, -6};
    auto& image = fill.add_component<bi::Image>();
    image.color = {0.24f, 0.86f, 0.52f, 1};
    image.type = bi::ImageType::filled;
    image.set_fill_amount(2.f / 3);
}

// Returns the label that shows the clock.
bi::Text& build_level(bi::Engine& engine, bool health_bars) {
    bi::GameObject& cam = engine.scene().create("Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 14, -16});
    cam.transform().look_at({0, 0, 2});
    cam.add_component<bi::Camera>();

    const auto cube = bi::Mesh::cube();
    auto floor_texture = std::make_shared<bi::Texture2D>(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            floor_texture->set_pixel(
                x, y,
                ((x / 32 + y / 32) % 2) ? bi::Color{0.8f, 0.8f, 0.75f, 1} : bi::colors::white);
    floor_texture->apply();
    auto floor_material = material(bi::colors::white);
    floor_material->main_texture = floor_texture;
    prop(engine, bi::Mesh::plane(30, 30, 10), floor_material, {0, 0, 0}, glm::vec3(1));

    const auto wall = material({0.9f, 0.55f, 0.35f, 1});
    for (int i = 0; i < 48; ++i) {
        const float a = float(i) * 0.4f;
        prop(engine, cube, wall, {std::sin(a) * (4 + i % 9), 1, std::cos(a) * (4 + i % 7)},
             {1.5f, 2, 0.4f + (i % 3)});
    }
    const auto pillar = material({0.4f, 0.6f, 0.9f, 1});
    for (int i = 0; i < 8; ++i)
        prop(engine, bi::Mesh::cylinder(0.5f, 2), pillar, {-10 + 3 * i, 1, 9}, glm::vec3(1));

    const auto capsule = bi::Mesh::capsule(0.5f, 2);
    for (int i = 0; i < 6; ++i) {
        auto body = material({0.2f + 0.13f * i, 0.8f - 0.1f * i, 0.5f, i == 5 ? 0.5f : 1.f},
                             bi::ShaderKind::outline);
        bi::GameObject& c =
            prop(engine, capsule, body, {-5 + 2 * i, 1, -2 + (i % 2) * 3}, glm::vec3(1));
        if (i == 0) c.add_component<bi::OffScreenIndicatorTarget>();
        if (health_bars) health_bar(engine, c.transform().position(), cam.transform());
    }
    bi::GameObject& far = engine.scene().create("Far seeker");
    far.transform().set_position({60, 0, 0});
    far.add_component<bi::OffScreenIndicatorTarget>().color = bi::colors::red;

    bi::GameObject& sparks = engine.scene().create("Sparks");
    sparks.transform().set_position({0, 1, 0});
    sparks.transform().look_at({0, 5, 0});
    auto& effect = sparks.add_component<bi::ParticleEffect>();
    effect.start_size = 0.3f;
    effect.start_lifetime = 2;
    effect.emission_rate = 60;

    bi::GameObject& canvas = engine.scene().create("Canvas");
    canvas.set_layer(bi::ui_layer);
    canvas.add_component<bi::Canvas>();
    for (int i = 0; i < 14; ++i)
        ui(engine, canvas, {100 + 70 * i, 1820}, {60, 60}).add_component<bi::Image>().color = {
            1, 0.8f, 0.2f, 0.9f};
    bi::Image& clock = ui(engine, canvas, {540, 1650}, {200, 200}).add_component<bi::Image>();
    clock.type = bi::ImageType::filled;
    clock.fill_method = bi::FillMethod::radial360;
    clock.set_fill_amount(0.6f);
    bi::GameObject& stick = ui(engine, canvas, {540, 350}, {360, 360});
    stick.add_component<bi::Image>().color = {0, 0, 0, 0.35f};
    bi::GameObject& knob = ui(engine, stick, {180, 180}, {140, 140});
    knob.add_component<bi::Image>();
    stick.add_component<bi::FixedJoystick>().handle = knob.get_component<bi::RectTransform>();
    const char* labels[] = {"Level 12", "HIDE!", "Coins 340", "Tap to paint", "0:15"};
    for (int i = 0; i < 5; ++i) {
        bi::Text& t =
            ui(engine, canvas, {540, 1500 - 120 * i}, {900, 100}).add_component<bi::Text>();
        t.text = labels[i];
        t.font_size = 60;
        t.bold = i == 1;
        t.alignment = bi::TextAlignment::middle_center;
        t.color = bi::colors::black;
    }
    bi::Text& clock_label = ui(engine, canvas, {540, 1900}, {600, 60}).add_component<bi::Text>();
    clock_label.font_size = 40;
    return clock_label;
}

struct Device {
    bi::Engine engine{{.echo_log = false}};
    std::unique_ptr<bi::Window> window;
    std::unique_ptr<bi::Renderer> renderer;
    std::unique_ptr<bi::OffscreenTarget> target;

    bool open(std::string& why) {
        window = bi::Window::open({"bench", screen, true}, why);
        if (!window) return false;
        bi::install_render(engine).set_screen_size(screen);
        bi::install_ui(engine).set_screen_size(screen);
        renderer = std::make_unique<bi::Renderer>(engine, BLENDIN_FONTS);
        target = std::make_unique<bi::OffscreenTarget>(screen);
        why = renderer->ready() ? "" : renderer->error();
        return renderer->ready() && target->complete();
    }
};

void level_frame(benchmark::State& state, bool health_bars) {
    Device device;
    std::string why;
    if (!device.open(why)) return state.SkipWithError(why.c_str());
    bi::Text& timer = build_level(device.engine, health_bars);
    device.target->bind();
    int frame = 0;
    for (auto _ : state) {
        timer.text =
            "frame " + std::to_string(frame++);  // a fresh string every frame, like a clock
        device.engine.step(1.f / 60);
        device.renderer->draw(screen);
        device.renderer->finish();
    }
    const bi::WorldStats& stats = device.renderer->world_stats();
    state.counters["draws"] = stats.draws;
    state.counters["triangles"] = stats.triangles;
    state.counters["particles"] = stats.particles;
    state.counters["canvases"] = stats.canvases;
    if (const char* dump = std::getenv("BLENDIN_BENCH_DUMP"))
        if (!bi::write_png_file(*bi::read_framebuffer(screen), dump, why))
            state.SkipWithError(why.c_str());
}
void BM_LevelFrame540x960(benchmark::State& state) {
    level_frame(state, false);
}
BENCHMARK(BM_LevelFrame540x960)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_LevelFrameSixHealthBars540x960(benchmark::State& state) {
    level_frame(state, true);
}
BENCHMARK(BM_LevelFrameSixHealthBars540x960)->Unit(benchmark::kMillisecond)->MinTime(3);

// Starts blendin with `args`; its stderr (the log's echo) is the returned stream, nullptr when
// it cannot start.
FILE* start_blendin(std::vector<std::string> args, pid_t& pid) {
    args.insert(args.begin(), BLENDIN_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned =
        posix_spawn(&pid, BLENDIN_EXECUTABLE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned == 0) return fdopen(out[0], "r");
    close(out[0]);
    return nullptr;
}

// Waits for the process; true when it exited with status 0.
bool succeeded(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Launch of `blendin --frames 1` to its log line "first frame shown": window, GL context,
// shaders, fonts, save file, scene 0, and its first frame drawn and swapped to the screen. The
// time to the process's exit (its shutdown included) is the `to_exit_ms` counter.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("blendin_bench_cold_start_" + std::to_string(getpid()));
    std::vector<double> to_frame, to_exit;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        FILE* log = start_blendin({"--frames", "1", "--data-dir", data.string()}, pid);
        if (!log) return state.SkipWithError("cannot start blendin");
        char line[512];
        bool shown = false;
        while (!shown && std::fgets(line, sizeof line, log))
            shown = std::strstr(line, "first frame shown") != nullptr;
        const auto frame = std::chrono::steady_clock::now();
        while (std::fgets(line, sizeof line, log)) {
        }
        std::fclose(log);
        if (!succeeded(pid) || !shown) return state.SkipWithError("blendin failed");
        to_frame.push_back(std::chrono::duration<double>(frame - start).count());
        to_exit.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(to_frame.back());
    }
    // The machine's other work shows in the mean; the best and the median show the start itself.
    std::sort(to_frame.begin(), to_frame.end());
    std::sort(to_exit.begin(), to_exit.end());
    state.counters["best_ms"] = to_frame.front() * 1e3;
    state.counters["median_ms"] = to_frame[to_frame.size() / 2] * 1e3;
    state.counters["to_exit_ms"] = to_exit[to_exit.size() / 2] * 1e3;
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Resident memory of blendin (goal: 96 MB or less during a level), now and at its peak, as the
// window reports it when its script ends. Argument 0: the window, its GL context, its shaders
// and the loading scene, before any frame (what the platform costs before the game). Argument
// 1: a hide-and-seek level (level 2: the seeker, two hider bots, the clock) played for 8 s
// after a run with the joystick.
void BM_ResidentMemory(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("blendin_bench_memory_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "play.sim";
    std::ofstream(script) << (state.range(0) == 0
                                  ? "wait 0\n"
                                  : "set-key CurrentLevel int 2\n"
                                    "set-key InfiniteLevel int 1\n"
                                    "wait-until state.screens.StartScreen == true within 5\n"
                                    "wait 0.5\n"
                                    "tap Canvas/StartScreen/StartButtons/HideButton\n"
                                    "hold-joystick -0.6 0.8 for 1\n"
                                    "wait 8\n"
                                    "expect state.screens.InGame == true\n");
    double current = 0, peak = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");
        pid_t pid = 0;
        FILE* log =
            start_blendin({"--script", script.string(), "--data-dir", (dir / "data").string(),
                           "--screenshot", (dir / "end.png").string()},
                          pid);
        if (!log) return state.SkipWithError("cannot start blendin");
        char line[512];
        bool reported = false;
        while (std::fgets(line, sizeof line, log))
            if (const char* at = std::strstr(line, "ran to its end; memory"); at && !reported)
                reported = std::sscanf(at, "ran to its end; memory %lf MB (peak %lf MB)", &current,
                                       &peak) == 2;
        std::fclose(log);
        if (!succeeded(pid) || !reported)
            return state.SkipWithError("blendin failed or reported no memory");
    }
    state.counters["current_mb"] = current;
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_ResidentMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
