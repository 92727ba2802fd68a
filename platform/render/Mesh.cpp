/*
 * Builds triangle meshes from three sources: simple shapes, OBJ text and a binary form of an
 * already parsed OBJ. The flat shapes lay down quads or a grid, while the round ones hand a
 * profile to one routine that spins it around the y axis. Positions, normals and texture
 * coordinates are parallel arrays joined by the indices, so code that adds vertices must keep all
 * three the same length. Reading the binary form needs the OBJ text as well, because the text
 * decides whether the stored arrays still apply.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/constants.hpp>

#include "platform/core/ContentHash.h"

namespace bi {

Bounds Mesh::bounds() const {
    // An empty mesh gives a zero-sized box at the origin. Otherwise the first vertex seeds both
    // corners, so a lone vertex at (5, 5, 5) gives a box at that point and not one reaching back
    // to the origin.
    if (vertices.empty()) return {};
    Bounds b{vertices[0], vertices[0]};
    for (const auto& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

// Each vertex sums the normals of the triangles that use it, so triangles sharing a vertex shade
// smoothly, while separate vertices at one position keep separate normals. The indices must be
// valid for `vertices`; one or two left over at the end are ignored.
void Mesh::recalculate_normals() {
    normals.assign(vertices.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = vertices[indices[i]];
        const glm::vec3& b = vertices[indices[i + 1]];
        const glm::vec3& c = vertices[indices[i + 2]];
        // The length of this cross product is twice the triangle's area, so adding it unnormalised
        // lets larger triangles weigh more.
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    // A vertex with no triangles, or only zero-area ones, has a zero sum that cannot be
    // normalised, so it gets the up direction.
    for (auto& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    mark_changed();
}

void Mesh::append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added: with 8 vertices here, the other mesh's index 2 becomes 10.
    const auto base = uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // turns (1, 1, 0) into (0.5, 1, 0) before normalising. The transform's 3x3 part must therefore
    // be invertible.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(glm::vec3(transform * glm::vec4(other.vertices[i], 1)));
        // Normals or texture coordinates the other mesh lacks are filled with defaults, so the
        // arrays stay parallel.
        normals.push_back(i < other.normals.size()
                              ? glm::normalize(normal_matrix * other.normals[i])
                              : glm::vec3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0));
    }
    for (uint32_t idx : other.indices) indices.push_back(base + idx);
    mark_changed();
}

namespace {
// Triangles wind counter-clockwise seen from outside (the side the normal points to).
void add_quad(Mesh& m, glm::vec3 origin, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    // Every quad gets four vertices of its own, so neighbouring faces of a cube share no normals
    // and their edges stay hard.
    const auto base = uint32_t(m.vertices.size());
    const glm::vec3 corners[4] = {origin, origin + u, origin + u + v, origin + v};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uv[i]);
    }
    // Picks the winding that agrees with `normal`. Mesh::quad with a negative width makes u point
    // to +x, so with v up the cross product is +z against a normal of -z, and the reversed order
    // is used.
    const bool ccw = glm::dot(glm::cross(u, v), normal) > 0;
    const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t reversed[6] = {0, 2, 1, 0, 3, 2};
    for (uint32_t k : ccw ? order : reversed) m.indices.push_back(base + k);
}

// A surface of revolution around +y from a profile of (radius, height) points, bottom to top.
std::shared_ptr<Mesh> lathe(const std::vector<glm::vec2>& profile, int segments, std::string name) {
    // The profile needs at least two points and `segments` must be at least 1, since both divide
    // below.
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    const int rows = int(profile.size());
    for (int r = 0; r < rows; ++r) {
        // One column more than there are segments: the last repeats the first's position but
        // carries u = 1 instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * float(s) / float(segments);
            const glm::vec3 dir(std::sin(a), 0, std::cos(a));
            m->vertices.push_back(dir * profile[size_t(r)].x +
                                  glm::vec3(0, profile[size_t(r)].y, 0));
            m->uvs.push_back({float(s) / float(segments), float(r) / float(rows - 1)});
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // The corners of one cell: a and b on the lower row, c and d above them. With 24
            // segments a row holds 25 vertices, so the first cell of row 1 has corners 25, 26, 50
            // and 51.
            const uint32_t a = uint32_t(r * stride + s), b = a + 1, c = a + uint32_t(stride),
                           d = c + 1;
            m->indices.insert(m->indices.end(), {a, b, d, a, d, c});
        }
    // The rows above add no normals, so this call is what brings that array to the same length as
    // the others.
    m->recalculate_normals();
    return m;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::cube(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const glm::vec3 h = size * 0.5f;
    // In each call u runs to the right and v upwards as seen from outside the face, which keeps
    // textures unmirrored; for the top and bottom, v runs along z.
    add_quad(*m, {-h.x, -h.y, h.z}, {2 * h.x, 0, 0}, {0, 2 * h.y, 0}, {0, 0, 1});    // +z
    add_quad(*m, {h.x, -h.y, -h.z}, {-2 * h.x, 0, 0}, {0, 2 * h.y, 0}, {0, 0, -1});  // -z
    add_quad(*m, {h.x, -h.y, h.z}, {0, 0, -2 * h.z}, {0, 2 * h.y, 0}, {1, 0, 0});    // +x
    add_quad(*m, {-h.x, -h.y, -h.z}, {0, 0, 2 * h.z}, {0, 2 * h.y, 0}, {-1, 0, 0});  // -x
    add_quad(*m, {-h.x, h.y, h.z}, {2 * h.x, 0, 0}, {0, 0, -2 * h.z}, {0, 1, 0});    // +y
    add_quad(*m, {-h.x, -h.y, -h.z}, {2 * h.x, 0, 0}, {0, 0, 2 * h.z}, {0, -1, 0});  // -y
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    // Less than one cell per side would make the divisions below fail, so such values count as 1.
    const int n = subdivisions < 1 ? 1 : subdivisions;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float u = float(x) / float(n), v = float(z) / float(n);
            m->vertices.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
            m->normals.push_back({0, 1, 0});
            m->uvs.push_back({u, v});
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // The order a, c, d goes along +z before +x, which makes the triangles face +y. With n
            // = 1 the six indices are 0, 2, 3, 0, 3, 1.
            const uint32_t a = uint32_t(z * (n + 1) + x), b = a + 1, c = a + uint32_t(n + 1),
                           d = c + 1;
            m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    // Starts at +x and runs towards -x, because a viewer on the -z side sees +x on the left; the
    // texture then reads the right way round.
    add_quad(*m, {width * 0.5f, -height * 0.5f, 0}, {-width, 0, 0}, {0, height, 0}, {0, 0, -1});
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from -90 to 90 degrees. With 16 rings, r = 8 gives 0 and so the full radius at
        // height 0; `rings` must not be 0.
        const float a = glm::pi<float>() * (float(r) / float(rings) - 0.5f);
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return lathe(profile, segments, "Sphere");
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // The end points at radius 0 close the bottom and top; the middle pair forms the wall.
    return lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int rings) {
    // Two half spheres joined by a cylinder; `height` is the whole length, ends included.
    const float straight = std::max(0.f, height * 0.5f - radius);
    // The equator row is added twice, at -straight and at +straight, and the wall lies between the
    // two. Radius 0.5 and height 2 give straight = 0.5 and a span from -1 to 1. A height below
    // twice the radius gives straight = 0, which leaves a sphere.
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = glm::half_pi<float>() * (float(r) / float(rings) - 1);
        profile.push_back({radius * std::cos(a), -straight + radius * std::sin(a)});
    }
    for (int r = 0; r <= rings; ++r) {
        const float a = glm::half_pi<float>() * float(r) / float(rings);
        profile.push_back({radius * std::cos(a), straight + radius * std::sin(a)});
    }
    return lathe(profile, segments, "Capsule");
}

namespace {
// Into `words`, kept from line to line so that its room is reused.
void split_words(std::string_view line, std::vector<std::string_view>& words) {
    // The words are views into the line's own text, so they hold only while that text lives. Runs
    // of blanks produce no empty words.
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
}

// The shifted parts can overlap, above all when a missing part of -1 becomes 0xFFFFFFFF. That
// costs only extra collisions, since the map still compares whole keys.
struct CornerHash {
    size_t operator()(const std::array<int, 3>& c) const {
        return std::hash<uint64_t>()((uint64_t(uint32_t(c[0])) << 40) ^
                                     (uint64_t(uint32_t(c[1])) << 20) ^ uint64_t(uint32_t(c[2])));
    }
};

// The whole word must be a finite number, so "1.5x", "inf" and "nan" are refused. from_chars
// ignores the locale, so the decimal sign is always a point.
bool parse_float(std::string_view word, float& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// The N numbers after the statement word; up to `optional` more are allowed and ignored (the
// optional third coordinate of a texture coordinate).
template <int N>
bool parse_vector(const std::vector<std::string_view>& words,
                  glm::vec<N, float, glm::defaultp>& out, int optional, std::string& why) {
    // The statement word itself is not counted. A `vt` line, with N = 2 and one optional, may thus
    // carry two or three numbers.
    const int given = int(words.size()) - 1;
    if (given < N || given > N + optional) {
        why = "expected " + std::to_string(N) + " numbers after \"" + std::string(words[0]) + "\"";
        return false;
    }
    for (int i = 0; i < N; ++i)
        if (!parse_float(words[size_t(i) + 1], out[i])) {
            why = "\"" + std::string(words[size_t(i) + 1]) + "\" is not a number";
            return false;
        }
    return true;
}

// "v", "v/vt", "v//vn" or "v/vt/vn" into its three parts, empty where not given.
bool split_corner(std::string_view corner, std::string_view (&parts)[3]) {
    // "3//7" gives "3", "" and "7". A third slash brings k to 3 and fails, as does an empty first
    // part. Parts that are not reached are left untouched, so the caller must pass in empty ones.
    for (int k = 0;; ++k) {
        if (k == 3) return false;
        const size_t slash = corner.find('/');
        parts[k] = corner.substr(0, slash);
        if (slash == std::string_view::npos) return !parts[0].empty();
        corner.remove_prefix(slash + 1);
    }
}

// An index of `v`, `vt` or `vn` as written (1-based, or negative from the end) turned 0-based;
// an empty word means "not given" (-1).
bool parse_index(std::string_view word, size_t available, int& out, std::string& why) {
    if (word.empty()) {
        out = -1;
        return true;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value == 0) {
        why = "bad index \"" + std::string(word) + "\"";
        return false;
    }
    // With 8 available, "8" and "-1" both give 7, while "9" and "-9" fall outside and fail. Zero
    // was refused above because counting starts at 1.
    const long long index = value > 0 ? value - 1 : (long long)available + value;
    if (index < 0 || index >= (long long)available) {
        why = "index " + std::string(word) + " refers to none of the " + std::to_string(available) +
              " given";
        return false;
    }
    out = int(index);
    return true;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::parse_obj(std::string_view text, std::string& why) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    auto mesh = std::make_shared<Mesh>();
    // (v, vt, vn) -> vertex, shared between faces
    std::unordered_map<std::array<int, 3>, uint32_t, CornerHash> corners;
    std::vector<std::string_view> words;
    std::vector<uint32_t> face;
    bool every_corner_has_normal = true;
    int line_number = 0;
    auto fail = [&](const std::string& reason) {
        why = "line " + std::to_string(line_number) + ": " + reason;
        return nullptr;
    };

    size_t at = 0;
    // The `<=` lets a last line without a newline, and even an empty text, pass through once; `at`
    // then becomes size + 1 and ends the loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // split_words breaks only at spaces and tabs, so the carriage return of a CRLF line would
        // otherwise stick to the last word and spoil its number.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        split_words(line, words);
        if (words.empty()) continue;
        const std::string_view kind = words[0];
        std::string reason;
        if (kind == "v") {
            // The new element is filled in place. A failed line may leave it half written, but
            // then the whole parse is abandoned.
            if (!parse_vector<3>(words, positions.emplace_back(), 0, reason)) return fail(reason);
        } else if (kind == "vt") {
            if (!parse_vector<2>(words, uvs.emplace_back(), 1, reason)) return fail(reason);
        } else if (kind == "vn") {
            if (!parse_vector<3>(words, normals.emplace_back(), 0, reason)) return fail(reason);
        } else if (kind == "f") {
            if (words.size() < 4) return fail("a face needs at least three corners");
            face.clear();
            for (size_t i = 1; i < words.size(); ++i) {
                std::string_view parts[3];
                if (!split_corner(words[i], parts))
                    return fail("bad corner \"" + std::string(words[i]) + "\"");
                std::array<int, 3> key;
                // Ranges are checked against what has been read so far, so a face can refer only
                // to lines above it, and negative indices count back from this point in the file.
                if (!parse_index(parts[0], positions.size(), key[0], reason) ||
                    !parse_index(parts[1], uvs.size(), key[1], reason) ||
                    !parse_index(parts[2], normals.size(), key[2], reason))
                    return fail(reason);
                every_corner_has_normal = every_corner_has_normal && key[2] >= 0;
                // The next free vertex number is offered; if this combination was seen before, the
                // stored number is kept and no vertex is added. One position used with three
                // different normals therefore becomes three vertices.
                auto [it, added] = corners.try_emplace(key, uint32_t(mesh->vertices.size()));
                if (added) {
                    mesh->vertices.push_back(positions[size_t(key[0])]);
                    mesh->uvs.push_back(key[1] >= 0 ? uvs[size_t(key[1])] : glm::vec2(0));
                    mesh->normals.push_back(key[2] >= 0 ? normals[size_t(key[2])]
                                                        : glm::vec3(0, 1, 0));
                }
                face.push_back(it->second);
            }
            // Corners 0, 1, 2, 3 become the triangles (0, 1, 2) and (0, 2, 3).
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh->indices.insert(mesh->indices.end(), {face[0], face[i], face[i + 1]});
        } else if (kind != "o" && kind != "g" && kind != "s" && kind != "usemtl" &&
                   kind != "mtllib") {
            return fail("unknown statement \"" + std::string(kind) + "\"");
        }
    }
    if (mesh->indices.empty()) {
        why = "no faces";
        return nullptr;
    }
    // Also overwrites the normals the file did give, along with the up vectors put in above for
    // corners without one.
    if (!every_corner_has_normal) mesh->recalculate_normals();
    return mesh;
}

namespace {

// The prepared form: this header, then the vertices, normals, uvs (one per vertex each) and the
// indices, in the machine's own byte order (a machine of the other order fails the hash check
// and parses the text).
struct PreparedHeader {
    char magic[8] = {'b', 'i', 'm', 'e', 's', 'h', '1', '\n'};
    uint64_t text_size = 0;
    uint64_t text_hash = 0;
    uint64_t vertex_count = 0;
    uint64_t index_count = 0;
};
// 8 magic bytes and four 8-byte numbers leave no padding, so the header can be copied as raw
// bytes.
static_assert(sizeof(PreparedHeader) == 40);
static_assert(sizeof(glm::vec3) == 12 && sizeof(glm::vec2) == 8, "arrays are copied whole");

template <class T>
void put_array(std::vector<uint8_t>& out, const std::vector<T>& items) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(items.data());
    out.insert(out.end(), bytes, bytes + items.size() * sizeof(T));
}

// Moves `at` past what it read, so the calls must follow the order in which prepared_form wrote
// the arrays.
template <class T>
void take_array(const char*& at, std::vector<T>& items, size_t count) {
    items.resize(count);
    std::memcpy(items.data(), at, count * sizeof(T));
    at += count * sizeof(T);
}

}  // namespace

// Only the vertex count is stored for three arrays, so normals and uvs must be as long as
// `vertices`, as parse_obj leaves them. The name is not kept. A single triangle takes 40 + 3 * 32
// + 3 * 4 = 148 bytes.
std::vector<uint8_t> Mesh::prepared_form(std::string_view obj_text) const {
    PreparedHeader header;
    header.text_size = obj_text.size();
    header.text_hash = content_hash(obj_text);
    header.vertex_count = vertices.size();
    header.index_count = indices.size();
    std::vector<uint8_t> out(sizeof header);
    std::memcpy(out.data(), &header, sizeof header);
    put_array(out, vertices);
    put_array(out, normals);
    put_array(out, uvs);
    put_array(out, indices);
    return out;
}

std::shared_ptr<Mesh> Mesh::from_prepared_form(std::string_view bytes, std::string_view obj_text) {
    PreparedHeader header, wanted;
    if (bytes.size() < sizeof header) return nullptr;
    std::memcpy(&header, bytes.data(), sizeof header);
    const uint64_t n = header.vertex_count, m = header.index_count;
    constexpr uint64_t most = uint64_t(1) << 32;  // indices are 32-bit
    // The counts are bounded before they are multiplied, so the size sum cannot wrap around in 64
    // bits. The hash comes last because it has to read the whole text, and a cheaper mismatch
    // skips it.
    if (std::memcmp(header.magic, wanted.magic, sizeof header.magic) != 0 ||
        header.text_size != obj_text.size() || n >= most || m >= most || m == 0 || m % 3 != 0 ||
        bytes.size() != sizeof header + n * (2 * sizeof(glm::vec3) + sizeof(glm::vec2)) +
                            m * sizeof(uint32_t) ||
        header.text_hash != content_hash(obj_text))
        return nullptr;
    auto mesh = std::make_shared<Mesh>();
    const char* at = bytes.data() + sizeof header;
    take_array(at, mesh->vertices, n);
    take_array(at, mesh->normals, n);
    take_array(at, mesh->uvs, n);
    take_array(at, mesh->indices, m);
    // The checks above cover only sizes and the text, not the stored arrays, so each index is
    // tested before anyone uses it to reach a vertex.
    for (uint32_t i : mesh->indices)
        if (i >= n) return nullptr;
    return mesh;
}

}  // namespace bi
