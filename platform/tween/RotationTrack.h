#pragma once
// A tween of an orientation (local or world), three ways:
//   turn         the shortest way to an end orientation (a quaternion, or Euler angles in fast
//   mode) angles       through every degree between the start's and the end's Euler angles added
//   the start turned further by Euler angles (relative tweens: 360 is a full turn)

#include <functional>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenTrack.h"

namespace bi::detail {

class RotationTrack final : public TweenTrack {
public:
    using Get = std::function<glm::quat(Trackable&)>;
    using Set = std::function<void(Trackable&, const glm::quat&)>;

    RotationTrack(Get get, Set set, const glm::vec3& end_degrees, RotateMode mode);
    RotationTrack(Get get, Set set, const glm::quat& end);

    void begin(Trackable& target, const TrackStart& start) override;
    void apply(Trackable& target, double loop, float share) override;
    bool set_from(const TweenValue& value) override;

private:
    enum class Way { turn, angles, added };

    Get get_;
    Set set_;
    glm::vec3 end_degrees_{0};
    glm::quat end_{1, 0, 0, 0};
    bool end_is_degrees_;
    RotateMode mode_ = RotateMode::fast;
    bool has_from_ = false;

    Way way_ = Way::turn;
    glm::quat start_{1, 0, 0, 0};
    glm::vec3 start_degrees_{0};
    glm::vec3 change_degrees_{0};  // angles and added
    glm::vec3 axis_{0, 1, 0};      // turn
    float angle_ = 0;              // turn, radians
};

}  // namespace bi::detail
