#pragma once
// A vertex array over one buffer of interleaved float attributes, for the device room's sources
// only: the attributes take locations 0, 1, 2... in the order given, as the shaders declare them.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/device/GlApi.h"

namespace bi {

struct FloatAttribute {
    GLint components;
    size_t offset;  // offsetof the member in the vertex struct
};

// Creates `array` and `buffer` and leaves the buffer bound to GL_ARRAY_BUFFER for uploads.
inline void make_vertex_array(uint32_t& array, uint32_t& buffer, GLsizei stride,
                              std::initializer_list<FloatAttribute> attributes) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLuint location = 0;
    for (const FloatAttribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attribute.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(attribute.offset));
        ++location;
    }
    glBindVertexArray(0);
}

}  // namespace bi
