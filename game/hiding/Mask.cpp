// The spot masks.
// - GetMasks reads the level in play first (the double-colour mask takes its primary colour),
//   then builds the double-colour mask and looks up the checker mask.
// - The double-colour mask is rebuilt on every request: a new 256 x 256 ARGB32 texture without
//   mipmaps, the character's template for the object type with every opaque red pixel replaced
//   by the primary colour, alpha included. The recolouring runs in bi::parallel_for and ends
//   before the texture is handed out; earlier masks are released once no caller holds them.
// - Opaque red, (r - 1)² + g² + b² + (a - 1)² < 9.9999994e-11 on pixels of b / 255: the
//   smallest non-zero term is (1/255)², so only the bytes 255, 0, 0, 255 pass.
// - A missing character entry, template or level, or a template of another size, gives one
//   logged line and an empty mask (the judgement then answers not hidden).

#include "game/hiding/Mask.h"

#include <cstring>
#include <string>

#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ParallelFor.h"
#include "platform/render/PixelKernels.h"

using bi::Texture2D;

namespace {

inline uint32_t pack(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The bytes 255, 0, 0, 255 read as one word, in either byte order.
constexpr uint32_t opaque_red = 0xFF0000FFu;

std::string object_type_name(ObjectType type) {
    const auto i = size_t(type);
    return i < bi::EnumNames<ObjectType>::count ? bi::EnumNames<ObjectType>::names[i]
                                                : std::to_string(int(type));
}

}  // namespace

void MaskData::reflect(bi::FieldBuilder<MaskData>& f) {
    f.field("objectType", &MaskData::objectType);
    f.field("doubleColor", &MaskData::doubleColor);
}

void ObjectData::reflect(bi::FieldBuilder<ObjectData>& f) {
    f.field("characterId", &ObjectData::characterId);
    f.field("maskChecker", &ObjectData::maskChecker);
    f.field("maskData", &ObjectData::maskData);
}

void Mask::on_created() {
    Instance = this;
    engine().time().set_target_frame_rate(60);
}

MaskModel Mask::GetMasks(ObjectType objectType, int characterId) {
    MaskModel model;
    model.singleColorMask = GetSingleColor();
    model.doubleColorMask = CreateDoubleColorMask(objectType, characterId);
    model.checkerMask = GetCheckerMask(objectType, characterId);
    return model;
}

std::shared_ptr<Texture2D> Mask::GetSingleColor() {
    currentLevel = LevelManager::Instance ? LevelManager::Instance->GetCurrentLevel() : nullptr;
    if (!currentLevel) {
        engine().log().error("Mask: no level in play; the masks of this request are empty");
        return nullptr;
    }
    return currentLevel->GetSingleColorMask();
}

std::shared_ptr<Texture2D> Mask::BuildDoubleColorMask(const Texture2D& doubleColor,
                                                      const bi::Color& primary,
                                                      std::shared_ptr<Texture2D> reuse,
                                                      int serial_below) {
    const bool reusable = reuse && reuse.use_count() == 1 && reuse->width() == mask_size &&
                          reuse->height() == mask_size &&
                          reuse->format() == bi::TextureFormat::ARGB32 && !reuse->mipmaps();
    auto mask = reusable ? std::move(reuse)
                         : std::make_shared<Texture2D>(mask_size, mask_size,
                                                       bi::TextureFormat::ARGB32, false);
    const uint8_t colour_bytes[4] = {Texture2D::to_byte(primary.r), Texture2D::to_byte(primary.g),
                                     Texture2D::to_byte(primary.b), Texture2D::to_byte(primary.a)};
    const uint32_t colour = pack(colour_bytes);
    const uint8_t* from = doubleColor.rgba().data();
    uint8_t* to = mask->rgba_mut().data();
    const int pixels = int(std::min(doubleColor.rgba().size(), mask->rgba().size()) / 4);
    // Each index reads and writes only its own pixel.
    bi::parallel_for(0, pixels, serial_below, [=](int first, int last) {
        bi::kernels().recolor(from + size_t(first) * 4, to + size_t(first) * 4,
                              size_t(last - first), opaque_red, colour);
    });
    mask->apply();
    return mask;
}

std::shared_ptr<Texture2D> Mask::CreateDoubleColorMask(ObjectType objectType, int id) {
    std::shared_ptr<Texture2D> previous = std::move(t);  // t: this request's mask, or none
    if (!currentLevel) return nullptr;                   // logged by GetSingleColor
    const ObjectData* character = find_character(id, "double-colour mask");
    if (!character) return nullptr;
    const MaskData* entry = nullptr;
    for (const MaskData& m : character->maskData)
        if (m.objectType == objectType) {
            entry = &m;
            break;
        }
    const std::string what =
        "Mask: character " + std::to_string(id) + ", object type " + object_type_name(objectType);
    if (!entry || !entry->doubleColor) {
        engine().log().error(what + (entry ? ": the template has no texture" : ": no template") +
                             "; the double-colour mask is empty");
        return nullptr;
    }
    const Texture2D& source = *entry->doubleColor;
    if (source.width() != mask_size || source.height() != mask_size) {
        engine().log().error(what + ": the template is " + std::to_string(source.width()) + "x" +
                             std::to_string(source.height()) + ", not " +
                             std::to_string(mask_size) + "x" + std::to_string(mask_size) +
                             "; the double-colour mask is empty");
        return nullptr;
    }
    t = BuildDoubleColorMask(source, currentLevel->GetPrimaryColor(), std::move(previous));
    return t;
}

std::shared_ptr<Texture2D> Mask::GetCheckerMask(ObjectType, int characterId) {
    const ObjectData* character = find_character(characterId, "checker mask");
    if (character && !character->maskChecker)
        engine().log().error("Mask: character " + std::to_string(characterId) +
                             " has no checker mask");
    return character ? character->maskChecker : nullptr;
}

const ObjectData* Mask::find_character(int id, const char* what) {
    for (const ObjectData& o : objectData)
        if (o.characterId == id) return &o;
    engine().log().error("Mask on '" + game_object().path() +
                         "': no objectData entry for character " + std::to_string(id) + "; the " +
                         what + " is empty");
    return nullptr;
}

void Mask::reflect(bi::TypeBuilder<Mask>& t) {
    t.field("objectData", &Mask::objectData);
    t.field("currentLevel", &Mask::currentLevel);
    t.field("t", &Mask::t);
}
