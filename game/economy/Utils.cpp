#include "game/economy/Utils.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace {

// `magnitude` / 10^(3 * thousands) shown with at most `decimals` decimals, the last rounded half
// away from zero, trailing zeros and a bare point dropped. Integer arithmetic keeps it exact.
std::string scaled(uint64_t magnitude, int thousands, int decimals) {
    uint64_t divisor = 1;
    for (int i = 0; i < 3 * thousands - decimals; ++i) divisor *= 10;
    const uint64_t units = magnitude / divisor + (magnitude % divisor >= (divisor + 1) / 2 ? 1 : 0);
    uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    std::string text = std::to_string(units / unit);
    uint64_t fraction = units % unit;
    if (fraction == 0) return text;
    while (fraction % 10 == 0) {
        fraction /= 10;
        unit /= 10;
    }
    std::string digits = std::to_string(fraction);
    return text + "." + std::string(std::to_string(unit).size() - 1 - digits.size(), '0') + digits;
}

}  // namespace

std::string Utils::ToKMB(int64_t num) {
    const bool negative = num < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(num) : uint64_t(num);
    std::string text;
    if (magnitude > 999'999'999)
        text = scaled(magnitude, 3, 3) + "B";
    else if (magnitude > 999'999)
        text = scaled(magnitude, 2, 2) + "M";
    else if (magnitude > 999)
        text = scaled(magnitude, 1, 2) + "K";
    else
        text = std::to_string(magnitude);
    return negative ? "-" + text : text;
}

glm::vec3 Utils::GetScreenToWorldPos(const bi::Camera& cam, const glm::vec3& screenPos,
                                     float planeDistance) {
    const bi::Ray ray = cam.screen_point_to_ray(glm::vec2(screenPos));
    // The plane y = -planeDistance: normal (0, 1, 0) at distance planeDistance from the origin.
    const float height = -planeDistance;
    if (ray.direction.y == 0) return glm::vec3(0);
    const float distance = (height - ray.origin.y) / ray.direction.y;
    return distance > 0 ? ray.point_at(distance) : glm::vec3(0);
}

bool Utils::IsPointerOverUIObject(const bi::Engine& engine) {
    const bi::UiSystem* ui = engine.system<bi::UiSystem>();
    const bi::Input* input = engine.system<bi::Input>();
    // The interface raycast hits only elements on the interface layer.
    return ui && input && ui->is_pointer_over_ui(input->pointer_position());
}
