#pragma once
// The judgement of whether a painted character blends into its spot, and a few pixel tools.
// `CompareTexture` counts the pixels that the checker mask marks in opaque black and answers
// hidden when strictly more than 80 % of them match the reference within 0.1 on red, green and
// blue (alpha ignored). It logs the truncated percentage followed by "%". `measure` is the same
// comparison without the counters and the log line, for readings that must leave the judgement
// as it is (the match meter).

#include <cstdint>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Texture2D.h"

namespace bi {
class Log;
template <class T>
class TypeBuilder;
}  // namespace bi

// One comparison's tally: the pixels the checker mask marks and, of those, the matching ones.
struct TextureMatch {
    int matched = 0;
    int counted = 0;

    // The judgement: strictly more than 80 % matched (never with nothing counted).
    bool hidden() const { return counted > 0 && float(matched) / float(counted) > 0.8f; }
    // Truncated; 0 with nothing counted.
    int percent() const { return counted == 0 ? 0 : int(int64_t(matched) * 100 / counted); }
};

class TextureUtils : public bi::Component {
public:
    // Matching and counted pixels of the last comparison.
    static inline int count = 0;
    static inline int totalCount = 0;

    static bool CompareTexture(const bi::Texture2D& texture1, const bi::Texture2D& texture2,
                               const bi::Texture2D& validPixelMaskTexture, bi::Log& log);
    static TextureMatch measure(const bi::Texture2D& texture1, const bi::Texture2D& texture2,
                                const bi::Texture2D& validPixelMaskTexture);

    void SetOutputPixels(const bi::Color& color, bi::Texture2D& output);
    void SetOutputPixels(const bi::Texture2D* mask, const bi::Color& color, bi::Texture2D& output);
    std::shared_ptr<bi::Texture2D> MergeTextures(const bi::Texture2D& img,
                                                 const bi::Texture2D& overlay,
                                                 const bi::Color& TransperantColor,
                                                 std::shared_ptr<bi::Texture2D> combinedTexture);
    // Writes the texture as PNG to "/ImageTest.png" under the application's data folder.
    void SaveTexture(const bi::Texture2D& texture);

    static void reflect(bi::TypeBuilder<TextureUtils>& t);
};
