#pragma once
// A play script: one command per line, `#` starts a comment (at the start of a line or after a
// space), words are separated by spaces and "double quotes" hold a word with spaces, with \" for
// a quote and \\ for a backslash inside. The whole text is parsed before anything runs, so a
// mistake on the last line is reported before the first frame.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/ScriptCommand.h"

namespace bi {

// Where and why a script stopped: its line (1-based) and one line of reason.
struct ScriptFailure {
    int line = 0;
    std::string reason;
};

class Script {
public:
    static std::optional<Script> parse(std::string_view text, ScriptFailure& failure);
    // The script in `file`, read whole; nullopt with one line in `why`: "FILE:LINE: reason", or
    // "FILE: cannot read the script".
    static std::optional<Script> read_file(const std::filesystem::path& file, std::string& why);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // What the script fixes for its run ("seed N", "step S" lines), so that a recording replays
    // under the seed and the fixed step it was made with.
    std::optional<uint64_t> seed() const { return seed_; }
    std::optional<float> step() const { return step_; }
    // The ad stand-ins' profile ("ads PROFILE"), so a run recorded without fill replays without.
    std::optional<std::string> ads() const { return ads_; }

private:
    std::vector<ScriptCommand> commands_;
    std::optional<uint64_t> seed_;
    std::optional<float> step_;
    std::optional<std::string> ads_;
};

// The seed, step and ad profile of a scripted run: the script's where it fixes them, else the
// command line's (or their defaults). False, with the reason, when the command line names another
// value than the script fixes: the run would not be the one the script was made for.
struct RunSettings {
    // A frame step from 0.1 ms to 1 s; waits and runs of at most an hour, which any check fits
    // (a longer one would seem to hang).
    static constexpr double min_step = 1e-4, max_step = 1, max_seconds = 3600;

    uint64_t seed = 1;
    float step = 1.f / 60.f;
    std::string ads;  // empty: the stand-ins' default profile
    bool seed_given = false, step_given = false, ads_given = false;  // on the command line
};
bool take_script_settings(const Script& script, RunSettings& settings, std::string& why);

}  // namespace bi
