/*
 * Puts a test billboard into the scene and counts when the main camera first sees it. A successful
 * initialize fills the current scene's placement at once, and fill_placement has to be called
 * again after a scene load. From then on step, called once a frame, checks the board against the
 * camera. Board and camera are held through Ref, so either may disappear with its scene.
 */
#include "platform/external/LocalBillboard.h"

#include "platform/core/Engine.h"
#include "platform/external/OverlayElements.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bi {

namespace {

// Shares the 4 to 1 shape of the 6 by 1.5 board, so 100 canvas units make one world unit both
// ways.
constexpr glm::vec2 board_canvas_units{600, 150};
constexpr Color title_colour{0.07f, 0.07f, 0.1f, 1};

}  // namespace

void LocalBillboard::initialize(const std::string& api_key, BillboardPlatformMode mode,
                                bool restrict_user_data, const BillboardUserData& user_data,
                                const std::vector<std::string>&) {
    if (api_key.empty()) {
        engine_.log().warning("billboard: no API key was given; the service does not start");
        return;
    }
    if (started_) {
        engine_.log().warning(
            "billboard: the service has started already; a second start is "
            "ignored");
        return;
    }
    started_ = true;
    ++initializations_;
    mode_ = mode;
    restrict_user_data_ = restrict_user_data;
    user_data_ = user_data;
    fill_placement();
}

void LocalBillboard::set_main_camera(Camera* camera) {
    camera_ = camera;
}

Camera* LocalBillboard::mainCamera() const {
    return camera_.get();
}

GameObject* LocalBillboard::board() const {
    return board_.get();
}

void LocalBillboard::fill_placement() {
    // At most one board stands at a time; once it has gone with its scene, board_ is empty and a
    // new one can be built.
    if (!started_ || board_) return;
    GameObject* placement = engine_.scene().object_at(placement_name);
    // A scene without a placement is no error; a later call looks again.
    if (!placement) return;

    GameObject& board = engine_.scene().create("TestBillboard", placement);
    auto& canvas = board.add_component<Canvas>();
    canvas.render_mode = RenderMode::world_space;
    canvas.canvas_size = board_canvas_units;
    canvas.world_size = board_size;
    auto& picture = board.add_component<Image>();
    std::string why;
    picture.sprite = engine_.assets().load<Texture2D>(board_texture, why);
    if (!picture.sprite) engine_.log().warning("billboard: " + why + "; the board is left plain");
    picture.raycast_target = false;
    overlay_label(overlay_element(engine_, "Title", board, {0.1f, 0.38f}, {0.9f, 0.86f}),
                  "Test billboard", 64, true)
        .color = title_colour;
    overlay_label(overlay_element(engine_, "Note", board, {0.1f, 0.12f}, {0.9f, 0.34f}),
                  "Not part of the game", 28)
        .color = title_colour;
    board_ = &board;
    // Each new board can earn one impression of its own.
    seen_ = false;
}

void LocalBillboard::step() {
    const GameObject* board = board_.get();
    const Camera* camera = camera_.get();
    if (seen_ || !board || !camera || !board->active_in_hierarchy()) return;
    const glm::vec3 at = camera->world_to_screen_point(board->transform().position());
    const glm::vec2 screen = camera->screen_size();
    // A point behind the camera can still project inside the screen bounds, so depth is tested as
    // well. Only the board's centre counts: a board partly in view with its centre off screen is
    // not yet seen.
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return;
    seen_ = true;
    ++impressions_;
}

}  // namespace bi
