#pragma once
// Drives the camera on its own object from the virtual cameras: after the frame's updates (so
// follow targets have moved) it takes the active shot (RenderWorld::active_virtual_camera) and
// puts the camera there. When the active shot changes, the camera blends from where it was to
// the new shot over `blend_time` seconds with an ease in and out; a new change during a blend
// starts from the pose reached. The first shot, and any shot with `blend_time` 0, cuts.
//
// Blends run on unscaled time: a cut during slow motion or a stood-still game (time scale 0)
// still completes in the time the player sees, instead of leaving the view between two shots.

#include "platform/core/Component.h"
#include "platform/render/VirtualCamera.h"

namespace bi {

template <class T>
class TypeBuilder;

class CameraBrain : public Component {
public:
    float blend_time = 0.5f;

    VirtualCamera* active_virtual_camera() const { return live_.get(); }
    bool is_blending() const { return blending_; }
    // Share of the current blend's time gone by, 0..1; 1 when not blending.
    float blend_progress() const;

    void on_late_frame() override;
    static void reflect(TypeBuilder<CameraBrain>& t);

private:
    Ref<VirtualCamera> live_;
    CameraPose blend_from_;
    float blend_elapsed_ = 0;
    bool blending_ = false;
    bool placed_ = false;  // a shot has placed the camera at least once
};

}  // namespace bi
