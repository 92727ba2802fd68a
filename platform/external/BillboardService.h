#pragma once
// The in-game billboard ad service: started once with its API key, the platform it runs on,
// whether the user's data may be used, the user's consent values and optional features; it fills
// the billboard placements of the level and measures their views through the main camera.

#include <string>
#include <vector>

namespace bi {

class Camera;

enum class BillboardPlatformMode { mobile, desktop };

// The consent values the service passes on with each ad request.
struct BillboardUserData {
    std::string consentString;  // the IAB TCF consent string
    int gdprApplies = 0;        // 1 where the GDPR applies
    std::string usPrivacyString;

    friend bool operator==(const BillboardUserData&, const BillboardUserData&) = default;
};

class BillboardService {
public:
    virtual ~BillboardService() = default;

    virtual void initialize(const std::string& api_key, BillboardPlatformMode mode,
                            bool restrict_user_data, const BillboardUserData& user_data,
                            const std::vector<std::string>& features) = 0;
    // The camera whose view of the billboards counts; it may be replaced at any time.
    virtual void set_main_camera(Camera* camera) = 0;
};

}  // namespace bi
