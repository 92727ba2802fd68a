#pragma once
// Starts the social SDK, or reports an app activation when it has started already.

namespace Orvella {

class SocialSdkInitializer {
public:
    SocialSdkInitializer() = delete;
    static void Initialize();

private:
    static void OnSocialSdkInitialized();
};

}  // namespace Orvella
