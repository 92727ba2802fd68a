#include "platform/render/RenderModule.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Png.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/VirtualCamera.h"

namespace bi {

namespace {
void register_components(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<CameraBrain>("CameraBrain");
    registry.add<VirtualCamera>("VirtualCamera");
    registry.add<MeshFilter>("MeshFilter");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<ParticleEffect>("ParticleEffect");
    registry.add<OffScreenIndicatorTarget>("OffScreenIndicatorTarget");
}

void add_primitives(AssetCache& assets) {
    assets.put<Mesh>("primitive:cube", Mesh::cube());
    assets.put<Mesh>("primitive:sphere", Mesh::sphere(0.5f));
    assets.put<Mesh>("primitive:capsule", Mesh::capsule(0.5f, 2));
    assets.put<Mesh>("primitive:cylinder", Mesh::cylinder(0.5f, 2));
    assets.put<Mesh>("primitive:plane", Mesh::plane(10, 10, 10));
    assets.put<Mesh>("primitive:quad", Mesh::quad(1, 1));
}

// Loaders receive the resolved file; messages name the path under the content folder.
std::string content_path(const AssetCache& assets, const std::filesystem::path& file) {
    return file.lexically_relative(assets.content_root()).generic_string();
}

// Runs `parse(text, why)` on the file's text and names the file in any failure.
template <class T, class Parse>
std::shared_ptr<T> load_text_asset(AssetCache& assets, const std::filesystem::path& file,
                                   std::string& why, Parse&& parse) {
    const std::string path = content_path(assets, file);
    const auto text = assets.read_text(path, why);
    if (!text) return nullptr;
    std::shared_ptr<T> asset = parse(*text, why);
    if (!asset) {
        why = path + ": " + why;
        return nullptr;
    }
    if (asset->name.empty()) asset->name = file.stem().string();
    return asset;
}

void add_loaders(AssetCache& assets) {
    assets.set_loader<Texture2D>([&assets](const std::filesystem::path& file, std::string& why) {
        auto texture = open_png_file(file, why);
        if (!texture) why = content_path(assets, file) + ": " + why;
        return texture;
    });
    assets.set_loader<Mesh>([&assets](const std::filesystem::path& file, std::string& why) {
        // The content generator writes each OBJ's prepared form beside it (x.mesh): taken
        // as long as it was made from this very text, else the text is parsed.
        return load_text_asset<Mesh>(
            assets, file, why, [&file](const std::string& text, std::string& w) {
                std::string prepared;
                if (AssetCache::read_file(std::filesystem::path(file).replace_extension(".mesh"),
                                          prepared))
                    if (auto mesh = Mesh::from_prepared_form(prepared, text)) return mesh;
                return Mesh::parse_obj(text, w);
            });
    });
    assets.set_loader<Material>([&assets](const std::filesystem::path& file, std::string& why) {
        return load_text_asset<Material>(assets, file, why,
                                         [&assets](const std::string& text, std::string& w) {
                                             return Material::parse(text, assets, w);
                                         });
    });
    // Each loader reads its own file (a material loads its texture through the cache), so a
    // scene's files of these kinds can be loaded side by side.
    assets.preload_files<Texture2D>("", ".png");
    assets.preload_files<Mesh>("", ".obj");
    assets.preload_files<Material>("materials/", ".json");
    assets.preload_files<Material>("templates/materials/", ".json");
}
}  // namespace

RenderWorld& install_render(Engine& engine) {
    if (RenderWorld* existing = engine.system<RenderWorld>()) return *existing;
    register_components(engine.registry());
    add_primitives(engine.assets());
    add_loaders(engine.assets());
    return engine.add_system<RenderWorld>();
}

}  // namespace bi
