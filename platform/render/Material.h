#pragma once
// How a renderer draws its mesh: a main colour (its alpha shows or conceals), a main texture and
// the kind of shading. Materials are shared between renderers unless a renderer asks for its
// own copy (`MeshRenderer::material()`), as a per-character paint job does.

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Texture2D.h"

namespace bi {

enum class ShaderKind { lit, unlit, transparent, outline };

class Material {
public:
    std::string name;
    Color color = colors::white;
    std::shared_ptr<Texture2D> main_texture;
    ShaderKind shader = ShaderKind::lit;
    Color outline_color = colors::black;
    float outline_width = 0.03f;

    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }
};

}  // namespace bi
