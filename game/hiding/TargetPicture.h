#pragma once
// A small figure beside the painting tools, coloured as the spot the player sits in wants the
// body: all in the level's single colour, or its primary colour and white in the bands of the
// spot's two-colour pattern. The buckets wear the same colours, so it shows which goes where.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bi {
class Image;
template <class T>
class TypeBuilder;
}  // namespace bi

class TargetPicture : public bi::Component {
public:
    std::vector<bi::Ref<bi::Image>> parts;  // the figure's pieces
    std::vector<int> partBands;  // each piece's band, 0 the top (head and chest) to 3 the legs
    // Per spot type in ObjectType order, the bands that take the primary colour ("1100": the top
    // two) in the two-colour pattern.
    std::vector<std::string> primaryBands;

    void on_frame() override;

    static void reflect(bi::TypeBuilder<TargetPicture>& t);
};
