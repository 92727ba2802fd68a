#pragma once
// How a renderer draws its mesh: a main colour (its alpha shows or conceals), a main texture and
// the kind of shading. Materials are shared between renderers unless a renderer asks for its
// own copy (`MeshRenderer::material()`), as a per-character paint job does.
//
// A material file (JSON) names the fields it sets; the others keep their defaults:
//   { "name": "Wall", "color": "#FF8000", "mainTexture": "textures/wall.png", "shader": "lit",
//     "outlineColor": [0, 0, 0, 1], "outlineWidth": 0.03 }
// Colours are "#RRGGBB", "#RRGGBBAA" or arrays of numbers; shader is lit, unlit, transparent or
// outline; mainTexture is a PNG file under the content folder, or null.

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Texture2D.h"

namespace bi {

class AssetCache;
template <class Owner>
class FieldBuilder;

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

    // A material from a file's text; textures load through `assets`. On failure nullptr, with
    // "/json/pointer: reason" in `why`.
    static std::shared_ptr<Material> parse(const std::string& text, AssetCache& assets,
                                           std::string& why);
    static void reflect(FieldBuilder<Material>& b);
};

}  // namespace bi
