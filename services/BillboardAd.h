#pragma once
// Starts the in-game billboard ad service with the user's consent values and the camera whose
// view of the billboards counts. Construction does all the work; the service then runs for the
// rest of the session.

namespace bi {
class Camera;
}

namespace Orvella {

class BillboardAd {
public:
    explicit BillboardAd(bi::Camera* camera);
};

}  // namespace Orvella
