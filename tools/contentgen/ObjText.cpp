/*
 * Writes a mesh as OBJ text with fixed decimals and a fixed order of lines, so equal meshes give
 * equal text. The faces come last and refer to the vertex, texture and normal lines by position.
 */
#include "tools/contentgen/ObjText.h"

#include <charconv>
#include <cmath>

namespace contentgen {

namespace {
// At 4 decimals, anything smaller than 0.00005 in size is written as plain zero.
void put_number(std::string& out, float value, int decimals) {
    // "-0.0000" would differ from "0.0000" for the same point.
    if (std::abs(value) < 0.5f * std::pow(10.f, float(-decimals))) value = 0;
    char buffer[32];
    // to_chars ignores the locale, so the decimal separator is a point on every machine.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out += ' ';
    out.append(buffer, error == std::errc() ? end : buffer);
}

template <class V>
void put_line(std::string& out, const char* kind, const V& v, int decimals) {
    out += kind;
    for (int i = 0; i < V::length(); ++i) put_number(out, v[i], decimals);
    out += '\n';
}
}  // namespace

std::string obj_text(const bi::Mesh& mesh) {
    std::string out =
        "# Blend In content made by tools/contentgen: change the generator, not this file\n";
    out += "o " + mesh.name + "\n";
    for (const auto& v : mesh.vertices) put_line(out, "v", v, 4);
    for (const auto& t : mesh.uvs) put_line(out, "vt", t, 5);
    for (const auto& n : mesh.normals) put_line(out, "vn", n, 4);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        out += 'f';
        for (int k = 0; k < 3; ++k) {
            // OBJ counts from 1. One number serves all three references because the mesh's arrays
            // run in parallel: triangle 0, 1, 2 becomes "f 1/1/1 2/2/2 3/3/3".
            const std::string index = std::to_string(mesh.indices[i + size_t(k)] + 1);
            out += ' ' + index + '/' + index + '/' + index;
        }
        out += '\n';
    }
    return out;
}

}  // namespace contentgen
