#pragma once
// One look's body: the single mesh (torso, head, two arms, two legs, each a capsule or sphere whose
// uvs fill its atlas rectangle) and, for every texel of the atlas, the surface the texel paints as
// the engine's position map finds it on the mesh read back from its OBJ text. The textures of
// the look (skin, checker mask, templates) are all decided texel by texel from this surface.
// The survey also finds the heights that share the judged texels out in four equal parts, which
// the templates split the body at.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"
#include "tools/contentgen/CharacterLook.h"

namespace contentgen {

struct BodyTexel {
    enum class Feature { skin, eye_white, pupil };
    bool covered = false;  // some triangle's uvs hold the texel's centre
    BodyRegion region = BodyRegion::torso_front;
    BodyPart part = BodyPart::torso;
    glm::vec3 position{0}, normal{0};  // on the surface, in the character's space
    Feature feature = Feature::skin;
    bool judged = false;  // opaque black in the checker mask
};

// Heights from the floor (metres, standing) below which a quarter, a half and three quarters of
// the judged texels lie: about the top of the legs, the waist and the chest.
struct JudgedQuartiles {
    float lower = 0, middle = 0, upper = 0;
};

class CharacterBody {
public:
    explicit CharacterBody(const CharacterLook& look);

    const CharacterLook& look() const { return look_; }
    const std::string& obj() const { return obj_; }
    const BodyTexel& texel(int x, int y) const {
        return texels_[size_t(y) * layout::size + size_t(x)];
    }
    const JudgedQuartiles& quartiles() const { return quartiles_; }

private:
    std::shared_ptr<bi::Mesh> assemble() const;
    void sample(const bi::Mesh& mesh);

    CharacterLook look_;
    std::string obj_;
    std::vector<BodyTexel> texels_;
    JudgedQuartiles quartiles_;
};

}  // namespace contentgen
