// Feeds arbitrary bytes to the scene loader as a scene file that may place one template. The
// loader must refuse bad input with an error line and never crash or leave objects behind.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace {

struct Probe : bi::Component {
    int count = 0;
    std::vector<bi::Ref<bi::GameObject>> targets;
    bi::Ref<Probe> partner;
    glm::vec4 tint{1};
    static void reflect(bi::TypeBuilder<Probe>& t) {
        t.field("count", &Probe::count);
        t.field("targets", &Probe::targets);
        t.field("partner", &Probe::partner);
        t.field("tint", &Probe::tint);
    }
};

// A folder of this process's own: parallel fuzz jobs would otherwise overwrite each other's input.
const std::filesystem::path& content() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("blendin_scene_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(d / "templates");
        std::ofstream(d / "templates/t.json")
            << R"({ "name": "T", "children": [ { "name": "C" } ] })";
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(content() / "fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), long(size));
    bi::EngineOptions options;
    options.content_root = content();
    options.echo_log = false;
    bi::Engine engine(options);
    engine.registry().add<Probe>("Probe");
    std::string why;
    if (!bi::SceneLoader::load(engine, "fuzz.json", why) && engine.scene().object_count() != 0)
        __builtin_trap();
    engine.step(1 / 60.f);
    return 0;
}
