/*
 * Checks single comparisons against a fixed JSON state. Each row is parsed into a StateCheck and
 * then asked whether it holds. When it does not, the explanation must match word for word, because
 * it is what the author of a script has to go by. Parsing must succeed for all rows, so a failure
 * here is about the state and not about the form of the check.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/sim/StateCheck.h"

namespace bi {
namespace {

// The volume is what the float 0.1 becomes when widened to a double. The key "Best.Score" has a
// dot in its name, so a path must write it in brackets, where the dot does not split it.
const nlohmann::json state = nlohmann::json::parse(R"({
    "frame": 1000000,
    "volume": 0.10000000149011612,
    "screen": "Winning",
    "paused": false,
    "level": null,
    "roster": [ { "name": "Fox" }, { "name": "Owl" } ],
    "keys": { "Best.Score": 12, "Gold": 30 }
})");

// One check as the words of a script line, with the outcome it must have.
struct Comparison {
    const char* path;
    const char* op;
    const char* value;
    // Whether the value stood in quotes: a quoted 2 is a string and a bare 2 is a number.
    bool quoted;
    bool holds;
    const char* why;  // when it does not hold
};

class StateComparison : public ::testing::TestWithParam<Comparison> {};

TEST_P(StateComparison, HoldsOrSaysWhatTheValueIs) {
    const Comparison& c = GetParam();
    std::string why;
    const auto check = StateCheck::parse(c.path, c.op, c.value, c.quoted, why);
    ASSERT_TRUE(check) << why;
    EXPECT_EQ(check->holds(state, why), c.holds) << check->text();
    // The explanation is compared only on failure, so the rows that hold leave it empty.
    if (!c.holds) {
        EXPECT_EQ(why, c.why);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateComparison,
    ::testing::Values(
        Comparison{"state.frame", "==", "1000000", false, true, ""},
        Comparison{"state.frame", "==", "1000001", false, false,
                   "state.frame is 1000000"},  // integers are exact
        Comparison{"state.frame", "<", "1000000", false, false, "state.frame is 1000000"},
        Comparison{"state.frame", "<=", "1000000", false, true, ""},
        Comparison{"state.frame", ">", "999999.5", false, true, ""},
        Comparison{"state.volume", "==", "0.1", false, true, ""},  // a float the game stored
        Comparison{"state.volume", ">", "0.1", false, false, "state.volume is 0.10000000149011612"},
        Comparison{"state.volume", ">=", "0.1", false, true, ""},
        Comparison{"state.volume", "!=", "0.2", false, true, ""},
        Comparison{"state.screen", "==", "Winning", true, true, ""},
        Comparison{"state.screen", "!=", "Winning", true, false, "state.screen is \"Winning\""},
        Comparison{"state.screen", "==", "2", true, false, "state.screen is \"Winning\""},
        Comparison{"state.paused", "==", "false", false, true, ""},
        Comparison{"state.level", "==", "null", false, true, ""},
        Comparison{"state.level", "!=", "null", false, false, "state.level is null"},
        Comparison{"state.roster.1.name", "==", "Owl", true, true, ""},
        Comparison{"state.roster[0].name", "==", "Fox", true, true, ""},
        Comparison{R"(state.keys["Best.Score"])", ">", "10", false, true, ""},
        // A value of another kind fails, even for !=: the script names the wrong thing.
        Comparison{"state.screen", "!=", "3", false, false,
                   "state.screen is \"Winning\" (a string)"},
        Comparison{"state.paused", "==", "0", false, false, "state.paused is false (a boolean)"},
        Comparison{"state.score", "==", "1", false, false,
                   "the state has no state.score (state: it has: frame, keys, level, paused, "
                   "roster, screen, "
                   "volume)"},
        Comparison{"state.roster.2.name", "==", "Elk", true, false,
                   "the state has no state.roster.2 (state.roster: it is a list of 2)"},
        Comparison{"state.frame.count", "==", "1", false, false,
                   "the state has no state.frame.count (state.frame: it is 1000000, a number)"},
        Comparison{
            R"(state.keys["Gold"].x)", "==", "1", false, false,
            R"(the state has no state.keys["Gold"].x (state.keys["Gold"]: it is 30, a number))"}));

}  // namespace
}  // namespace bi
