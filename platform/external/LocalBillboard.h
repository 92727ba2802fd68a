#pragma once
// The billboard service on this machine. Once started (with a key; a second start is refused)
// it fills the scene's placement, the root object named `placement_name` that the level puts
// where the player sees it, with a test board: a world-space canvas of `board_size` world units
// on the placement's plane, facing the way the placement faces, drawn in the world by every
// camera that draws its layer. The placement is filled again after each scene load. The first
// frame the board's centre lies in the main camera's view counts one impression.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/external/BillboardService.h"

namespace bi {

class Engine;
class GameObject;
class Camera;

class LocalBillboard : public BillboardService {
public:
    static constexpr const char* placement_name = "AdBillboard";
    static constexpr const char* board_texture = "textures/ads/test_billboard.png";
    static constexpr glm::vec2 board_size{6, 1.5f};  // world units

    explicit LocalBillboard(Engine& engine) : engine_(engine) {}

    void initialize(const std::string& api_key, BillboardPlatformMode mode, bool restrict_user_data,
                    const BillboardUserData& user_data,
                    const std::vector<std::string>& features) override;
    void set_main_camera(Camera* camera) override;

    // After a scene load: fills the new scene's placement.
    void fill_placement();
    // Once a frame: counts the board's first view by the main camera.
    void step();

    bool started() const { return started_; }
    int initializations() const { return initializations_; }
    BillboardPlatformMode mode() const { return mode_; }
    bool restrictUserData() const { return restrict_user_data_; }
    const BillboardUserData& userData() const { return user_data_; }
    Camera* mainCamera() const;
    // The board in the world, or nullptr while there is none.
    GameObject* board() const;
    int impressions() const { return impressions_; }

private:
    Engine& engine_;
    bool started_ = false;
    int initializations_ = 0;
    BillboardPlatformMode mode_ = BillboardPlatformMode::mobile;
    bool restrict_user_data_ = true;
    BillboardUserData user_data_;
    Ref<Camera> camera_;
    Ref<GameObject> board_;
    bool seen_ = false;
    int impressions_ = 0;
};

}  // namespace bi
