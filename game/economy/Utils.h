#pragma once
// Small helpers shared by the screens: the short balance text (1.5K, 2M, 2.147B), the point of
// the ground plane under a screen point, and whether the pointer is over the interface.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace bi {
class Camera;
class Engine;
}  // namespace bi

class Utils {
public:
    // Above 999 in size: thousands with up to two decimals and "K"; above 999 999: millions with
    // up to two decimals and "M"; above 999 999 999: billions with up to three decimals and "B".
    // The last digit is rounded half away from zero, trailing zeros are dropped.
    static std::string ToKMB(int64_t num);
    // Where the camera's ray through `screenPos` meets the plane of height -planeDistance, or
    // (0, 0, 0) when it does not meet it in front of the camera.
    static glm::vec3 GetScreenToWorldPos(const bi::Camera& cam, const glm::vec3& screenPos,
                                         float planeDistance);
    // True when an interface element on the interface layer lies under the pointer.
    static bool IsPointerOverUIObject(const bi::Engine& engine);
};
