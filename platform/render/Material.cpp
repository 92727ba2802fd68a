/*
 * Builds a Material from JSON text. Reading goes through the field table set up in reflect, and
 * parse returns either a finished material or nullptr with a reason.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/PlainJson.h"

namespace bi {

// Only this file reads shader names, so the names live here.
template <>
struct EnumNames<ShaderKind> {
    // Listed in the order of ShaderKind's enumerators; adding a kind means extending both lists
    // and the count.
    static constexpr const char* const values[] = {"lit", "unlit", "transparent", "outline"};
    static constexpr const char* const* names = values;
    static constexpr size_t count = 4;
};

void Material::reflect(FieldBuilder<Material>& b) {
    b.field("name", &Material::name);
    b.field("color", &Material::color);
    b.field("mainTexture", &Material::main_texture);
    b.field("shader", &Material::shader);
    b.field("outlineColor", &Material::outline_color);
    b.field("outlineWidth", &Material::outline_width);
}

std::shared_ptr<Material> Material::parse(const std::string& text, AssetCache& assets,
                                          std::string& why) {
    Json j;
    // The fallback parser runs with exceptions off, so malformed text gives a discarded value for
    // the next check instead of throwing.
    if (!parse_plain_json(text, j, 64)) j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "/: not valid JSON";
        return nullptr;
    }
    ReadContext ctx(&assets);
    auto material = std::make_shared<Material>();
    if (!j.is_object())
        ctx.fail("expected an object");
    else
        record_fields<Material>().read_object(material.get(), j, ctx);
    if (ctx.failed()) {
        why = ctx.error();
        return nullptr;
    }
    return material;
}

}  // namespace bi
