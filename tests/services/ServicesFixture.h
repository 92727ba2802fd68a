#pragma once
// An engine with the interface, sound and the outside services' stand-ins, and the package
// running on settings a test shapes: ad units for interstitial and rewarded ads (a banner only
// where a test configures its unit), logging at Debug, no start on launch unless asked. `launch()`
// loads an empty scene as the first one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "platform/external/LocalAdMediation.h"
#include "platform/external/LocalAttribution.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "services/AdsManager.h"
#include "services/MainThreadDispatcher.h"
#include "services/Vantrel.h"
#include "services/VantrelRuntime.h"

namespace services::test {

inline constexpr float frame = 1.f / 60;

inline Orvella::VantrelSettings test_settings() {
    Orvella::VantrelSettings s;
    s.initializeOnLaunch = false;
    s.logLevel = Orvella::LogLevel::Debug;
    s.mediationSdkKey = std::string(86, 'k');
    s.attributionApiKey = "localhost_0000abcd";
    s.attributionSecret = std::string(32, 'a');
    s.adSettings.AOS_IS_AdUnitID = "is-unit";
    s.adSettings.AOS_RV_AdUnitID = "rv-unit";
    s.adSettings.adInitializationDelay = 2;
    return s;
}

inline bi::AdStandInSettings test_ads() {
    bi::AdStandInSettings a;
    a.load_seconds = 1;
    a.interstitial_seconds = 5;
    a.rewarded_seconds = 10;
    return a;
}

class ServicesTest : public ::testing::Test {
protected:
    explicit ServicesTest(Orvella::VantrelSettings settings = test_settings(),
                          bi::AdStandInSettings ads = test_ads(),
                          std::filesystem::path data_folder = {})
        : engine({.data_folder = std::move(data_folder), .echo_log = false}) {
        bi::install_input(engine);
        bi::install_ui(engine);
        bi::install_audio(engine);
        external = &bi::install_external(engine, ads, 7);
        runtime = &Orvella::install_services(engine);
        runtime->use_settings(std::move(settings));
        engine.scenes().add(
            0, "empty", [](std::string&) { return std::make_shared<int>(0); },
            [](bi::Engine&, const std::shared_ptr<void>&, std::string&) { return true; });
    }

    bi::Engine engine{{.echo_log = false}};
    bi::ExternalServices* external = nullptr;
    Orvella::VantrelRuntime* runtime = nullptr;

    Orvella::VantrelSettings& settings() { return *runtime->settings(); }
    Orvella::AdSettings& ads() { return settings().adSettings; }
    bi::LocalAdMediation& mediation() { return *external->local_mediation(); }
    bi::LocalAttribution& attribution() {
        return static_cast<bi::LocalAttribution&>(*external->attribution);
    }

    void launch() { ASSERT_TRUE(engine.scenes().load_now(0)); }
    void step(int frames = 1) { engine.run_frames(frames, frame); }
    void run(double seconds) { engine.run_for(seconds, frame); }
    double now() const { return engine.time().realtime_since_startup(); }
    // The mediation service started and the package through its start-up.
    void start_package() {
        Orvella::Vantrel::Initialize();
        step(2);
    }
    // Steps until `done` holds, for at most `seconds`; false when it never did.
    template <class F>
    bool run_until(F done, double seconds) {
        for (double t = 0; t < seconds; t += frame) {
            if (done()) return true;
            step();
        }
        return done();
    }
    size_t count(std::string_view fragment) {
        size_t n = 0;
        for (const auto& line : engine.log().lines())
            n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    // The package's own lines, in order, without the "[VANTREL][LEVEL] " prefix.
    std::vector<std::string> package_lines(std::string_view containing = "") {
        std::vector<std::string> out;
        for (const auto& line : engine.log().lines()) {
            if (line.text.rfind("[VANTREL]", 0) != 0) continue;
            const std::string text = line.text.substr(line.text.find("] ", 9) + 2);
            if (text.find(containing) != std::string::npos) out.push_back(text);
        }
        return out;
    }
};

}  // namespace services::test
