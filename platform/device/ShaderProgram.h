#pragma once
// A linked vertex + fragment program. Sources are written once, in the subset GLSL 3.30 core and
// GLSL ES 3.00 share, without a #version line: the header for the current context is put in
// front (desktop "#version 330 core"; OpenGL ES, as on phones, "#version 300 es" with default
// precisions).

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace bi {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's message in `why`.
    bool build(std::string_view vertex_source, std::string_view fragment_source, std::string& why);
    void use() const;
    uint32_t id() const { return program_; }

    // Uniform locations are looked up once, on first use of a name.
    int location(const char* name);
    void set(const char* name, int value);
    void set(const char* name, float value);
    void set(const char* name, const glm::vec2& value);
    void set(const char* name, const glm::vec3& value);
    void set(const char* name, const glm::vec4& value);
    void set(const char* name, const glm::mat3& value);
    void set(const char* name, const glm::mat4& value);

    // The header put before every source for a desktop or an OpenGL ES context.
    static std::string_view version_header(bool gles);

private:
    uint32_t program_ = 0;
    struct Slot {
        const char* name;
        int location;
    };
    Slot slots_[24]{};
    int slot_count_ = 0;
};

}  // namespace bi
