#pragma once
// What the core tests share: an engine that keeps its log to itself, and a `Probe` component that
// writes every hook it receives into a journal ("Name.hook"), so a test can read the order in
// which the engine called them. A probe can be told to throw in one hook.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace bi::test {

// Where the probes write; an engine system, so that components reach it through their engine.
struct Journal : EngineSystem {
    std::vector<std::string> lines;
};

class Probe : public Component {
public:
    std::string throw_in;  // the hook that throws, if any
    int frames = 0;

    void on_created() override { note("created"); }
    void on_enabled() override { note("enabled"); }
    void on_play_begins() override { note("play"); }
    void on_frame() override {
        ++frames;
        note("frame");
    }
    void on_late_frame() override { note("late"); }
    void on_fixed_frame() override { note("fixed"); }
    void on_disabled() override { note("disabled"); }
    void on_destroyed() override { note("destroyed"); }
    void on_application_pause(bool paused) override { note(paused ? "pause" : "resume"); }
    void on_application_focus(bool focused) override { note(focused ? "focus" : "blur"); }

    void Ping() { note("Ping"); }

    static void reflect(TypeBuilder<Probe>& t) {
        t.field("throw_in", &Probe::throw_in);
        t.method("Ping", &Probe::Ping);
    }

protected:
    void note(const std::string& hook) {
        if (auto* journal = engine().system<Journal>())
            journal->lines.push_back(game_object().name() + "." + hook);
        if (hook == throw_in) throw std::runtime_error("probe failure");
    }
};

// Probes of other execution orders.
struct EarlyProbe : Probe {
    static void reflect(TypeBuilder<EarlyProbe>& t) { t.inherit<Probe>().order(-10); }
};
struct LateProbe : Probe {
    static void reflect(TypeBuilder<LateProbe>& t) { t.inherit<Probe>().order(10); }
};

class CoreTest : public ::testing::Test {
protected:
    CoreTest() : engine(EngineOptions{.echo_log = false}), journal(engine.add_system<Journal>()) {
        engine.registry().add<Probe>("Probe");
        engine.registry().add<EarlyProbe>("EarlyProbe");
        engine.registry().add<LateProbe>("LateProbe");
    }

    Scene& scene() { return engine.scene(); }
    // The journal so far, emptied.
    std::vector<std::string> take() { return std::exchange(journal.lines, {}); }
    // The journal lines of one hook, emptied.
    std::vector<std::string> take(const std::string& hook) {
        std::vector<std::string> out;
        for (const auto& line : take())
            if (line.ends_with("." + hook))
                out.push_back(line.substr(0, line.size() - hook.size() - 1));
        return out;
    }

    Engine engine;
    Journal& journal;
};

}  // namespace bi::test
