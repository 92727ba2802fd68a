// The spot masks.
// - GetMasks reads the level in play first (the double-colour mask takes its primary colour),
//   then makes the double-colour mask and looks up the checker mask.
// - Every request hands out a double-colour mask of its own: a 256 x 256 ARGB32 texture without
//   mipmaps, the character's template for the object type with every opaque red pixel replaced
//   by the primary colour, alpha included. The recolouring runs in bi::parallel_for and ends
//   before the texture is handed out. A mask made ahead (PrepareBotMasks) or let go of by every
//   caller waits among the spares with the template, its version and the colour it was made
//   from, and a request asking for the same takes it as it is. A mask applied again while out
//   (its pixels changed), or whose template is gone, is released instead; so is one beyond the
//   spare limit. A template changed in place must be applied to count as changed.
// - Opaque red, (r - 1)² + g² + b² + (a - 1)² < 9.9999994e-11 on pixels of b / 255: the
//   smallest non-zero term is (1/255)², so only the bytes 255, 0, 0, 255 pass.
// - A missing character entry, template or level, or a template of another size, gives one
//   logged line and an empty mask (the judgement then answers not hidden).

#include "game/hiding/Mask.h"

#include <cstring>
#include <mutex>
#include <string>

#include "game/hiding/HidingSpot.h"
#include "game/hiding/HidingSpotHolder.h"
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

uint32_t pack(const bi::Color& c) {
    const uint8_t bytes[4] = {Texture2D::to_byte(c.r), Texture2D::to_byte(c.g),
                              Texture2D::to_byte(c.b), Texture2D::to_byte(c.a)};
    return pack(bytes);
}

// Every opaque red pixel of `from` in `colour` (packed bytes), into `to` of the same size.
void recolor(const Texture2D& from, uint32_t colour, Texture2D& to, int serial_below) {
    const uint8_t* source = from.rgba().data();
    uint8_t* target = to.rgba_mut().data();
    const int pixels = int(std::min(from.rgba().size(), to.rgba().size()) / 4);
    // Each index reads and writes only its own pixel.
    bi::parallel_for(0, pixels, serial_below, [=](int first, int last) {
        bi::kernels().recolor(source + size_t(first) * 4, target + size_t(first) * 4,
                              size_t(last - first), opaque_red, colour);
    });
    to.apply();
}

std::unique_ptr<Texture2D> new_mask() {
    return std::make_unique<Texture2D>(Mask::mask_size, Mask::mask_size, bi::TextureFormat::ARGB32,
                                       false);
}

std::string object_type_name(ObjectType type) {
    const auto i = size_t(type);
    return i < bi::EnumNames<ObjectType>::count ? bi::EnumNames<ObjectType>::names[i]
                                                : std::to_string(int(type));
}

}  // namespace

// The double-colour masks waiting to be handed out, each with what it was made from.
class Mask::Spares : public std::enable_shared_from_this<Mask::Spares> {
public:
    struct Recipe {
        std::weak_ptr<Texture2D> source;
        const Texture2D* source_at = nullptr;
        uint64_t source_version = 0;
        uint32_t colour = 0;

        Recipe(const std::shared_ptr<Texture2D>& from, uint32_t c)
            : source(from), source_at(from.get()), source_version(from->version()), colour(c) {}
        bool operator==(const Recipe& o) const {
            return source_at == o.source_at && source_version == o.source_version &&
                   colour == o.colour && !source.expired();
        }
    };

    // The spare made from `recipe` that came last, or nullptr.
    std::unique_ptr<Texture2D> take(const Recipe& recipe) {
        std::lock_guard lock(mutex_);
        for (auto it = spares_.rbegin(); it != spares_.rend(); ++it)
            if (it->recipe == recipe) {
                std::unique_ptr<Texture2D> mask = std::move(it->mask);
                spares_.erase(std::next(it).base());
                return mask;
            }
        return nullptr;
    }
    // The oldest spare, to be made again, when no more may wait; else nullptr.
    std::unique_ptr<Texture2D> take_if_full() {
        std::lock_guard lock(mutex_);
        if (spares_.size() < spare_limit) return nullptr;
        std::unique_ptr<Texture2D> mask = std::move(spares_.front().mask);
        spares_.erase(spares_.begin());
        return mask;
    }
    std::vector<std::unique_ptr<Texture2D>> take_all() {
        std::lock_guard lock(mutex_);
        std::vector<std::unique_ptr<Texture2D>> all;
        for (Spare& spare : spares_) all.push_back(std::move(spare.mask));
        spares_.clear();
        return all;
    }
    // `mask`, made from `recipe`, among the spares unless its pixels changed since `version`, its
    // template is gone or no more may wait.
    void keep(std::unique_ptr<Texture2D> mask, const Recipe& recipe, uint64_t version) {
        if (mask->version() != version || recipe.source.expired()) return;
        std::lock_guard lock(mutex_);
        if (spares_.size() < spare_limit) spares_.push_back({recipe, std::move(mask)});
    }
    // `mask` as a texture of its own that comes back here when its last holder lets it go.
    std::shared_ptr<Texture2D> hand_out(std::unique_ptr<Texture2D> mask, const Recipe& recipe) {
        const uint64_t version = mask->version();
        return {mask.release(), [home = weak_from_this(), recipe, version](Texture2D* released) {
                    std::unique_ptr<Texture2D> own(released);
                    if (const std::shared_ptr<Spares> spares = home.lock())
                        spares->keep(std::move(own), recipe, version);
                }};
    }

private:
    struct Spare {
        Recipe recipe;
        std::unique_ptr<Texture2D> mask;
    };
    std::mutex mutex_;  // a holder may let go of its mask on another thread
    std::vector<Spare> spares_;
};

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
    std::shared_ptr<Texture2D> mask = reusable ? std::move(reuse) : new_mask();
    recolor(doubleColor, pack(primary), *mask, serial_below);
    return mask;
}

std::shared_ptr<Texture2D> Mask::CreateDoubleColorMask(ObjectType objectType, int id) {
    std::shared_ptr<Texture2D> previous = std::move(t);  // t: this request's mask, or none
    if (!currentLevel) return nullptr;                   // logged by GetSingleColor
    const std::shared_ptr<Texture2D>* source = find_template(objectType, id, false);
    if (!source) return nullptr;
    previous.reset();  // among the spares now, unless a caller still holds it
    if (!spares_) spares_ = std::make_shared<Spares>();
    const Spares::Recipe recipe(*source, pack(currentLevel->GetPrimaryColor()));
    std::unique_ptr<Texture2D> mask = spares_->take(recipe);
    if (!mask) {
        mask = spares_->take_if_full();
        if (!mask) mask = new_mask();
        recolor(**source, recipe.colour, *mask, serial_pixels);
    }
    t = spares_->hand_out(std::move(mask), recipe);
    return t;
}

void Mask::PrepareBotMasks() {
    const Level* level =
        LevelManager::Instance ? LevelManager::Instance->GetCurrentLevel() : nullptr;
    if (!level || level->colors.size() < 2 || !HidingSpotHolder::Instance) return;
    const uint32_t colour = pack(level->GetPrimaryColor());
    if (!spares_) spares_ = std::make_shared<Spares>();
    // What waits already is kept where a spot asks for it; the rest (another level's) goes.
    std::vector<std::pair<Spares::Recipe, std::unique_ptr<Texture2D>>> ready;
    for (const bi::Ref<HidingSpot>& spot : HidingSpotHolder::Instance->Spots()) {
        if (!spot || ready.size() == spare_limit) continue;
        const std::shared_ptr<Texture2D>* source = find_template(spot->objectType, 0, true);
        if (!source) continue;
        Spares::Recipe recipe(*source, colour);
        std::unique_ptr<Texture2D> mask = spares_->take(recipe);
        ready.emplace_back(std::move(recipe), std::move(mask));
    }
    std::vector<std::unique_ptr<Texture2D>> unwanted = spares_->take_all();
    for (auto& [recipe, mask] : ready) {
        if (!mask) {
            if (!unwanted.empty()) {
                mask = std::move(unwanted.back());
                unwanted.pop_back();
            } else {
                mask = new_mask();
            }
            recolor(*recipe.source.lock(), colour, *mask, serial_pixels);
        }
        const uint64_t version = mask->version();
        spares_->keep(std::move(mask), recipe, version);
    }
}

const std::shared_ptr<Texture2D>* Mask::find_template(ObjectType objectType, int id, bool quiet) {
    const ObjectData* character = find_character(id, "double-colour mask", quiet);
    if (!character) return nullptr;
    const MaskData* entry = nullptr;
    for (const MaskData& m : character->maskData)
        if (m.objectType == objectType) {
            entry = &m;
            break;
        }
    const auto fail = [&](const std::string& why) {
        if (!quiet)
            engine().log().error("Mask: character " + std::to_string(id) + ", object type " +
                                 object_type_name(objectType) + ": " + why +
                                 "; the double-colour mask is empty");
        return nullptr;
    };
    if (!entry || !entry->doubleColor)
        return fail(entry ? "the template has no texture" : "no template");
    const Texture2D& source = *entry->doubleColor;
    if (source.width() != mask_size || source.height() != mask_size)
        return fail("the template is " + std::to_string(source.width()) + "x" +
                    std::to_string(source.height()) + ", not " + std::to_string(mask_size) + "x" +
                    std::to_string(mask_size));
    return &entry->doubleColor;
}

std::shared_ptr<Texture2D> Mask::GetCheckerMask(ObjectType, int characterId) {
    const ObjectData* character = find_character(characterId, "checker mask");
    if (character && !character->maskChecker)
        engine().log().error("Mask: character " + std::to_string(characterId) +
                             " has no checker mask");
    return character ? character->maskChecker : nullptr;
}

const ObjectData* Mask::find_character(int id, const char* what, bool quiet) {
    for (const ObjectData& o : objectData)
        if (o.characterId == id) return &o;
    if (!quiet)
        engine().log().error("Mask on '" + game_object().path() +
                             "': no objectData entry for character " + std::to_string(id) +
                             "; the " + what + " is empty");
    return nullptr;
}

void Mask::reflect(bi::TypeBuilder<Mask>& t) {
    t.field("objectData", &Mask::objectData);
    t.field("currentLevel", &Mask::currentLevel);
    t.field("t", &Mask::t);
}
