/*
 * Encodes each asset to bytes in memory, then writes the whole set to disk in one go. The public
 * add methods all store through add(), which keeps the first file given under a path. The first
 * error sticks in error_ and later ones are dropped, so adding can carry on after a failure; the
 * caller learns of it from error() or write(), which checks it before touching the disk.
 */
#include "tools/contentgen/ContentSet.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/render/Png.h"
#include "tools/contentgen/ObjText.h"

namespace contentgen {

namespace {
// Lowest byte first whatever the host's byte order: 0x1234 in 2 bytes gives 34 12.
void put_le(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}
// Copies exactly four characters, so the trailing space in "fmt " counts.
void put_tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
}  // namespace

void ContentSet::add(const std::string& path, std::vector<uint8_t> bytes) {
    // Paths are compared as spelt, so two spellings of one location count as different files.
    const bool taken = std::any_of(files_.begin(), files_.end(),
                                   [&](const GeneratedFile& f) { return f.path == path; });
    if (taken && error_.empty()) error_ = path + ": made twice";
    if (!taken) files_.push_back({path, std::move(bytes)});
}

void ContentSet::add_text(const std::string& path, const std::string& text) {
    add(path, {text.begin(), text.end()});
}

void ContentSet::add_png(const std::string& path, const bi::Texture2D& texture) {
    std::vector<uint8_t> bytes;
    std::string why;
    // The error is recorded before the file is added, so the encoder's reason wins over a
    // duplicate path.
    if (!bi::encode_png(texture, bytes, why) && error_.empty()) error_ = path + ": " + why;
    add(path, std::move(bytes));
}

void ContentSet::add_obj(const std::string& path, const bi::Mesh& mesh) {
    add_obj_text(path, obj_text(mesh));
}

void ContentSet::add_obj_text(const std::string& path, const std::string& text) {
    add_text(path, text);
    // Prepared from the text as the engine parses it, so both give the same mesh.
    std::string why;
    const auto parsed = bi::Mesh::parse_obj(text, why);
    if (!parsed) {
        if (error_.empty()) error_ = path + ": " + why;
        return;
    }
    // "meshes/wall_half.obj" becomes "meshes/wall_half.mesh"; the generic form keeps forward
    // slashes on every platform, like the other paths in the set.
    add(std::filesystem::path(path).replace_extension(".mesh").generic_string(),
        parsed->prepared_form(text));
}

void ContentSet::add_material(const std::string& path, const MaterialSpec& m) {
    // The ordered type keeps the fields in the order set here; plain json would sort them by key.
    nlohmann::ordered_json j;
    j["name"] = m.name;
    j["color"] = m.color.hex();
    j["mainTexture"] =
        m.texture.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(m.texture);
    j["shader"] = m.shader;
    if (m.shader == "outline") {
        j["outlineColor"] = m.outline_color.hex();
        j["outlineWidth"] = m.outline_width;
    }
    add_text(path, j.dump(2) + "\n");
}

void ContentSet::add_wav(const std::string& path, const std::vector<int16_t>& mono,
                         int sample_rate) {
    // Two bytes a sample. The 44 header bytes are 12 for RIFF and WAVE, 24 for the format chunk
    // and 8 for the data chunk's head; the RIFF size leaves out its own first 8, hence 36. For
    // 1000 samples: data 2000, RIFF size 2036, file 2044.
    const auto data_size = uint32_t(mono.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + data_size);
    put_tag(b, "RIFF");
    put_le(b, 36 + data_size, 4);
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put_le(b, 16, 4);
    put_le(b, 1, 2);  // PCM
    put_le(b, 1, 2);  // mono
    put_le(b, uint32_t(sample_rate), 4);
    put_le(b, uint32_t(sample_rate) * 2, 4);  // bytes per second
    put_le(b, 2, 2);                          // bytes per frame
    put_le(b, 16, 2);                         // bits per sample
    put_tag(b, "data");
    put_le(b, data_size, 4);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (int16_t s : mono) put_le(b, uint16_t(s), 2);
    add(path, std::move(b));
}

bool ContentSet::write(const std::filesystem::path& root, std::string& why) const {
    if (!error_.empty()) {
        why = error_;
        return false;
    }
    // Stops at the first file that fails; those written before it stay on disk.
    for (const GeneratedFile& f : files_) {
        const std::filesystem::path file = root / f.path;
        std::error_code ec;
        // A failure here isn't tested at once: the open below then fails too, and ec adds the
        // cause to the message.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(f.bytes.data()),
                      std::streamsize(f.bytes.size()));
        if (!out) {
            why = "cannot write " + file.string() + (ec ? " (" + ec.message() + ")" : "");
            return false;
        }
    }
    return true;
}

}  // namespace contentgen
