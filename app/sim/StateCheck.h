#pragma once
// A comparison of one value of the state dump with a literal, as scripts write it:
//
//   state.level >= 2          state.screen == "Winning"      state.screens.Shop == false
//   state.roster.0.name != null                              state.keys["Best.Score"] > 10
//
// A path begins with "state"; ".name" and ["quoted name"] step into objects, ".N" and [N] into
// lists. Literals are numbers, "strings", true, false and null; strings, booleans and null
// compare only with == and !=. Integers compare exactly; other numbers are equal when they
// agree to float precision (relative 1.2e-7), so a float the game stored compares equal to the
// decimal written; sums of many float steps drift further and want a range.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace bi {

class StateCheck {
public:
    enum class Op { equal, not_equal, less, less_equal, greater, greater_equal };

    // `value_quoted` tells a "2" written in quotes (a string) from a bare 2 (a number).
    static std::optional<StateCheck> parse(std::string_view path, std::string_view op,
                                           std::string_view value, bool value_quoted,
                                           std::string& why);

    // Whether `state` meets the comparison; when not, `why` says what the value is instead
    // ("state.level is 1", "the state has no \"level\" (it has: frame, keys, ...)").
    bool holds(const nlohmann::json& state, std::string& why) const;
    // As written: "state.level >= 2".
    const std::string& text() const { return text_; }

private:
    struct Step {
        std::string name;
        bool quoted = false;  // ["..."] names an object member only, never a list index
    };

    const nlohmann::json* find(const nlohmann::json& state, std::string& why) const;
    bool compare(const nlohmann::json& value) const;

    std::vector<Step> steps_;
    Op op_ = Op::equal;
    nlohmann::json literal_;
    std::string path_, text_;
};

}  // namespace bi
