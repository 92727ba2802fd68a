#pragma once
// A play script: one command per line, `#` starts a comment (at the start of a line or after a
// space), words are separated by spaces and "double quotes" hold a word with spaces, with \" for
// a quote and \\ for a backslash inside. The whole text is parsed before anything runs, so a
// mistake on the last line is reported before the first frame.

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

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace bi
