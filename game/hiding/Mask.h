#pragma once
// The masks of the hiding spots. For a spot's object type and a character, GetMasks hands out the
// level's single-colour mask, a double-colour mask of its own (the character's template with
// every opaque red pixel in the level's primary colour) and the character's checker mask.
//
// A double-colour mask is 256 KB written from a 256 KB template, too much for the frame in which
// a bot takes a spot; so the masks the bots will wear are made when the bots set off
// (PrepareBotMasks), and a mask nobody holds any more is kept, bytes unchanged, for the next
// request with the same template and colour.

#include <memory>
#include <vector>

#include "game/hiding/MaskModel.h"
#include "game/hiding/ObjectData.h"
#include "game/hiding/ObjectType.h"
#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class Level;

class Mask : public bi::Component {
public:
    static inline bi::Ref<Mask> Instance;

    // Side of the double-colour masks, in pixels.
    static constexpr int mask_size = 256;
    // Pixels below which the recolouring runs on the calling thread. Above a whole mask: in
    // bench/game/judgement_bench.cpp no split of one mask's 65,536 pixels over the pool beat the
    // vectorised loop on the calling thread (the pool's wake-up costs more than the loop).
    static constexpr int serial_pixels = 1 << 17;

    std::vector<ObjectData> objectData;
    bi::Ref<Level> currentLevel;
    std::shared_ptr<bi::Texture2D> t;

    MaskModel GetMasks(ObjectType objectType, int characterId);
    // Makes ahead, for the current level, the double-colour masks of character 0 (the bots' masks)
    // for the level's spots, one per spot; requests then take them without building. Quiet: a
    // mask that cannot be made is left to its request, which says why.
    void PrepareBotMasks();

    // A new mask_size x mask_size ARGB32 texture without mipmaps: `doubleColor` (a template of
    // that size) with every opaque red pixel replaced by `primary`, alpha included. The pixels are
    // recoloured in bi::parallel_for below `serial_below` pixels on the calling thread.
    // Recolours into `reuse` when nobody else holds it, else into a new texture. The game's own
    // requests take their masks from the spares instead (see GetMasks); this is the recolouring
    // on its own, for the benchmarks and the tests of its bytes.
    static std::shared_ptr<bi::Texture2D> BuildDoubleColorMask(
        const bi::Texture2D& doubleColor, const bi::Color& primary,
        std::shared_ptr<bi::Texture2D> reuse = nullptr, int serial_below = serial_pixels);
    // At most this many masks wait in the spares (1.5 MB at most).
    static constexpr size_t spare_limit = 6;

    void on_created() override;

    static void reflect(bi::TypeBuilder<Mask>& t);

private:
    class Spares;

    std::shared_ptr<bi::Texture2D> GetSingleColor();
    std::shared_ptr<bi::Texture2D> CreateDoubleColorMask(ObjectType objectType, int id);
    // Character `id`'s template for `objectType`, checked; nullptr with one logged line unless
    // `quiet`.
    const std::shared_ptr<bi::Texture2D>* find_template(ObjectType objectType, int id, bool quiet);
    std::shared_ptr<bi::Texture2D> GetCheckerMask(ObjectType objectType, int characterId);

    // The first entry for `id`, or nullptr with one logged line naming `what` was asked for.
    const ObjectData* find_character(int id, const char* what, bool quiet = false);

    std::shared_ptr<Spares> spares_;  // made at first use; masks handed out refer to it weakly
};
