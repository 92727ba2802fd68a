#pragma once
// The generated files, in memory until written: each under its path below the content folder
// ("textures/masks/checker_bean.png"), encoded the way the engine reads it back (PNG through
// libpng, OBJ text with its prepared form, material JSON, 16-bit PCM WAV). A path added twice,
// or a picture libpng refuses, is kept as the set's error, and nothing is written then.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "tools/contentgen/Palette.h"

namespace contentgen {

struct GeneratedFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

// A material file's fields; `texture` is a path under the content folder, or empty for none.
struct MaterialSpec {
    std::string name;
    Rgba color{255, 255, 255};
    std::string texture;
    std::string shader = "lit";  // lit, unlit, transparent or outline
    Rgba outline_color{28, 24, 40};
    float outline_width = 0.02f;
};

class ContentSet {
public:
    void add_text(const std::string& path, const std::string& text);
    void add_png(const std::string& path, const bi::Texture2D& texture);
    void add_obj(const std::string& path, const bi::Mesh& mesh);
    // An OBJ file and its prepared form beside it (same name, ".mesh").
    void add_obj_text(const std::string& path, const std::string& text);
    void add_material(const std::string& path, const MaterialSpec& material);
    void add_wav(const std::string& path, const std::vector<int16_t>& mono, int sample_rate);

    const std::vector<GeneratedFile>& files() const { return files_; }
    const std::string& error() const { return error_; }

    // Every file under `root`, folders made as needed. False with the reason.
    bool write(const std::filesystem::path& root, std::string& why) const;

private:
    void add(const std::string& path, std::vector<uint8_t> bytes);

    std::vector<GeneratedFile> files_;
    std::string error_;
};

}  // namespace contentgen
