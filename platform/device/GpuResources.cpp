/*
 * Mirrors meshes and textures in GL, keyed by the address of the source object. A lookup checks
 * that the entry still belongs to the same object, then compares versions and uploads only on a
 * difference, so drawing an unchanged asset costs no transfer. collect is the only step that
 * removes entries before destruction. Each call that creates, uploads or frees needs the GL
 * context current, so this object has to go before the context does.
 */
#include "platform/device/GpuResources.h"

#include <vector>

#include "platform/device/GlApi.h"
#include "platform/device/VertexLayout.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

namespace bi {

namespace {

// One interleaved vertex as it lies in the buffer; the attribute sizes and offsets given to
// make_vertex_array in upload must change along with these fields.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// GL ignores the name 0 when deleting, so an entry that was never uploaded can pass through here
// too.
void free_mesh(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertex_array);
    glDeleteBuffers(1, &gpu.vertex_buffer);
    glDeleteBuffers(1, &gpu.index_buffer);
    gpu = {};
}

}  // namespace

GpuResources::GpuResources() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
    for (auto& [_, e] : meshes_) free_mesh(e.gpu);
    for (auto& [_, e] : textures_) glDeleteTextures(1, &e.name);
    glDeleteTextures(1, &white_);
}

const GpuMesh& GpuResources::mesh(const std::shared_ptr<Mesh>& mesh) {
    MeshEntry& e = meshes_[mesh.get()];
    // The mesh must not be null, as its version is read below. Version 0 marks an entry with
    // nothing current uploaded, so a mesh has to report a nonzero version to get its first upload.
    // A reused address keeps its GL objects and only refills them.
    if (e.source.lock() != mesh) {  // new, or a new mesh at a freed one's address
        e.source = mesh;
        e.version = 0;
    }
    if (e.version != mesh->version()) {
        upload(*mesh, e.gpu);
        e.version = mesh->version();
    }
    // The map keeps its elements in place when it grows, so this reference holds until collect
    // erases the entry.
    return e.gpu;
}

void GpuResources::upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vertex_array) {
        make_vertex_array(gpu.vertex_array, gpu.vertex_buffer, sizeof(Vertex),
                          {{3, offsetof(Vertex, position)},
                           {3, offsetof(Vertex, normal)},
                           {2, offsetof(Vertex, uv)}});
        glGenBuffers(1, &gpu.index_buffer);
    }
    // Normals and uvs may be shorter than the positions; the gaps get an upward normal and uv (0,
    // 0), so every vertex is complete.
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.vertices[i],
                       i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0),
                       i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0)};
    // Indices past the vertex array would read outside the buffer; such triangles are dropped.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Only whole triangles are read: with 7 indices the loop takes 0 to 2 and 3 to 5 and leaves
    // the last one out.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a < vertices.size() && b < vertices.size() && c < vertices.size())
            indices.insert(indices.end(), {a, b, c});
    }
    glBindVertexArray(gpu.vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so that array must be bound first.
    // Unbinding it afterwards keeps later index buffer binds from changing this mesh.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Counts the indices kept, not those in the mesh, so a draw stays within the index buffer.
    gpu.index_count = int(indices.size());
    ++uploads_;
}

uint32_t GpuResources::texture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return white_;
    TextureEntry& e = textures_[texture.get()];
    if (e.source.lock() != texture) {
        e.source = texture;
        e.version = 0;
    }
    if (e.version != texture->version()) {
        upload(*texture, e);
        e.version = texture->version();
    }
    return e.name;
}

// Storage is allocated when the size differs from the last upload and overwritten in place when it
// matches: repainting a 256x256 texture keeps its storage, while growing it to 512x512 allocates
// anew under the same name.
void GpuResources::upload(const Texture2D& texture, TextureEntry& e) {
    if (!e.name) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are bottom first in memory and in GL alike, so v = 0 is the bottom row.
    if (e.width == texture.width() && e.height == texture.height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, texture.rgba().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.rgba().data());
    e.width = texture.width();
    e.height = texture.height();
    // The smaller levels are derived from the full image, so they are rebuilt after each upload.
    if (texture.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Mesh textures tile (painted characters, floors); the interface draws through a clamping
    // sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    ++uploads_;
}

void GpuResources::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            free_mesh(it->second.gpu);
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bi
