/*
 * Builds GL programs from sources that carry no version line and sets their uniforms by name.
 * build() compiles both stages, links them and keeps the program only if every step succeeds;
 * otherwise the driver's log goes into `why`. After that a caller makes the program current with
 * use() and calls set(), which finds the uniform through a small table of names already looked up.
 */
#include "platform/device/ShaderProgram.h"

#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/device/GlApi.h"

namespace bi {

namespace {

// OpenGL ES contexts report a version string that begins with "OpenGL ES", desktop ones begin with
// the version number. Without a string the answer is false, so the desktop header is chosen.
bool context_is_gles() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

// Returns the shader, which the caller must delete, or 0 with the stage and the compiler's log in
// `why`. A failed shader is deleted here.
GLuint compile(GLenum kind, std::string_view source, std::string& why) {
    const std::string text =
        std::string(ShaderProgram::version_header(context_is_gles())) + std::string(source);
    const GLuint shader = glCreateShader(kind);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    why = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string_view ShaderProgram::version_header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

bool ShaderProgram::build(std::string_view vertex_source, std::string_view fragment_source,
                          std::string& why) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, why);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, why);
    if (!fs) {
        // The vertex shader has already compiled, so it must be released on this path too.
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // A shader still attached is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    why = std::string("link: ") + log;
    glDeleteProgram(program_);
    // Back to 0, so the destructor does not delete the name a second time.
    program_ = 0;
    return false;
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

int ShaderProgram::location(const char* name) {
    // Names are string literals of the renderer's own; compare by address first.
    for (int i = 0; i < slot_count_; ++i)
        if (slots_[i].name == name || std::strcmp(slots_[i].name, name) == 0)
            return slots_[i].location;
    const int loc = glGetUniformLocation(program_, name);
    // Once the 24 slots are full, a further name still works but is looked up on each call. A name
    // the program lacks is kept too, as -1, which the glUniform calls ignore.
    if (slot_count_ < int(std::size(slots_))) slots_[slot_count_++] = {name, loc};
    return loc;
}

// Every set() writes to the program now in use, so use() must come first.
void ShaderProgram::set(const char* name, int value) {
    glUniform1i(location(name), value);
}
void ShaderProgram::set(const char* name, float value) {
    glUniform1f(location(name), value);
}
void ShaderProgram::set(const char* name, const glm::vec2& v) {
    glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec3& v) {
    glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec4& v) {
    glUniform4fv(location(name), 1, glm::value_ptr(v));
}
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void ShaderProgram::set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace bi
