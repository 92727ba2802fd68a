/*
 * Stands in for a store's review flow with timed requests and a rating dialog built in code. A
 * request waits in requests_ until step finds it due, while a launch opens the dialog and stays in
 * launch_ until close_dialog finishes it. Callers hold the same shared operation and learn the
 * outcome from it. One launch can be open at a time, and step must run each frame for requests to
 * be answered.
 */
#include "platform/external/LocalReview.h"

#include "platform/core/Engine.h"
#include "platform/external/OverlayElements.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bi {

std::string_view to_string(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::PlayStoreVersionOutdated:
            return "PlayStoreVersionOutdated";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "InternalError";
}

namespace {

constexpr int stars = 5;

Image& fill(GameObject& o, Color color, std::shared_ptr<Texture2D> sprite = nullptr) {
    auto& image = o.add_component<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

void caption(Engine& engine, GameObject& parent, const char* text, int size, Color color) {
    overlay_label(overlay_element(engine, "Label", parent, {0, 0}, {1, 1}), text, size, true)
        .color = color;
}

}  // namespace

std::shared_ptr<ReviewOperation> LocalReview::request_review_flow() {
    auto operation = std::make_shared<ReviewOperation>();
    requests_.push_back({operation, engine_.time().realtime_since_startup() + answer_delay});
    return operation;
}

std::shared_ptr<ReviewOperation> LocalReview::launch_review_flow(const ReviewInfo&) {
    auto operation = std::make_shared<ReviewOperation>();
    // A launch while another dialog is open ends at once with ErrorLaunchingFlow and leaves the
    // open one alone. Otherwise a set launch_error is returned without showing a dialog.
    if (launch_error != ReviewErrorCode::NoError || launch_) {
        operation->finish(launch_ ? ReviewErrorCode::ErrorLaunchingFlow : launch_error);
        return operation;
    }
    launch_ = operation;
    show_dialog();
    return operation;
}

void LocalReview::step() {
    const double now = engine_.time().realtime_since_startup();
    std::erase_if(requests_, [&](const Pending& p) {
        if (now < p.due) return false;
        // request_error is read when the answer falls due, not when the request was made, so a
        // change in between takes effect. The info carries a name only on success.
        p.operation->finish(request_error,
                            {request_error == ReviewErrorCode::NoError ? "local-review" : ""});
        return true;
    });
    // An open launch without a dialog means the scene took it. It ends like "Not now", with 0
    // stars, so the caller is not left waiting.
    if (launch_ && !dialog_) close_dialog(0);  // its scene went
}

void LocalReview::show_dialog() {
    std::string why;
    const auto star = engine_.assets().load<Texture2D>("textures/ui/star.png", why);
    const auto panel = engine_.assets().load<Texture2D>("textures/ui/panel.png", why);
    GameObject& root = engine_.scene().create(dialog_name);
    root.set_layer(ui_layer);
    root.add_component<Canvas>().sort_order = dialog_sort_order;
    dialog_ = &root;
    // Anchors from corner to corner with no extra size stretch the backdrop over the whole canvas.
    fill(overlay_element(engine_, "Backdrop", root, {0, 0}, {1, 1}, {0, 0}),
         {0.04f, 0.06f, 0.1f, 0.7f});
    GameObject& window =
        overlay_element(engine_, "Window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 620});
    fill(window, colors::white, panel);
    GameObject& title =
        overlay_element(engine_, "Title", window, {0.5f, 1}, {0.5f, 1}, {820, 120}, {0, -110});
    caption(engine_, title, "Rate this game", 64, {0.11f, 0.09f, 0.16f, 1});
    GameObject& hint =
        overlay_element(engine_, "Hint", window, {0.5f, 1}, {0.5f, 1}, {820, 80}, {0, -200});
    caption(engine_, hint, "Enjoying Blend In? Tap a star.", 40, {0.35f, 0.37f, 0.45f, 1});
    GameObject& row =
        overlay_element(engine_, "Stars", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 140}, {0, -10});
    for (int i = 1; i <= stars; ++i) {
        const std::string name = "Star" + std::to_string(i);
        // The 3 is the middle of five stars, so the centres lie at -300, -150, 0, 150 and 300. At
        // 130 wide they span -365 to 365, inside the row's 800. Another star count needs another
        // middle.
        GameObject& o = overlay_element(engine_, name.c_str(), row, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {130, 130}, {float(i - 3) * 150, 0});
        fill(o, colors::white, star);
        // i is captured by value, so each button keeps its own rating after the loop ends.
        o.add_component<Button>().on_click.add(this, i, [this, i] { close_dialog(i); });
    }
    GameObject& later =
        overlay_element(engine_, "NotNow", window, {0.5f, 0}, {0.5f, 0}, {420, 110}, {0, 100});
    fill(later, {0.48f, 0.51f, 0.56f, 1}, panel);
    later.add_component<Button>().on_click.add(this, 0, [this] { close_dialog(0); });
    caption(engine_, later, "Not now", 48, colors::white);
}

// The common end of a star tap, "Not now" and a lost dialog. The operation finishes with NoError
// in each case, so the rating can be read only from stars_given.
void LocalReview::close_dialog(int stars_tapped) {
    stars_given = stars_tapped;
    // Empty when the dialog went with its scene; then there is nothing left to destroy.
    if (GameObject* root = dialog_.get()) engine_.scene().destroy(*root);
    dialog_.reset();
    if (launch_) launch_->finish(ReviewErrorCode::NoError);
    launch_.reset();
}

}  // namespace bi
