#pragma once
// The graphics processor's copies of meshes and textures. A mesh or texture is uploaded the first
// time it is drawn and again whenever its `version()` changes (a repainted character, an edited
// mesh); a copy whose source is gone is freed at the next `collect`. Entries hold weak handles,
// so a new asset at a freed one's address is never mistaken for it.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace bi {

class Mesh;
class Texture2D;

struct GpuMesh {
    uint32_t vertex_array = 0;
    uint32_t vertex_buffer = 0;
    uint32_t index_buffer = 0;
    int index_count = 0;
};

class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    const GpuMesh& mesh(const std::shared_ptr<Mesh>& mesh);
    // The texture's GL name; a 1x1 white texture for nullptr.
    uint32_t texture(const std::shared_ptr<Texture2D>& texture);
    uint32_t white_texture() const { return white_; }
    // Frees copies whose source was destroyed.
    void collect();

    size_t mesh_count() const { return meshes_.size(); }
    size_t texture_count() const { return textures_.size(); }
    uint64_t uploads() const { return uploads_; }

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> source;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint32_t name = 0;
    };
    void upload(const Mesh& mesh, GpuMesh& gpu);
    void upload(const Texture2D& texture, TextureEntry& entry);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture2D*, TextureEntry> textures_;
    uint32_t white_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace bi
