// Parses any bytes as a play script: a script is either read whole or refused with one line that
// names a line of the text and says why, never a crash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/sim/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bi::ScriptFailure failure;
    const auto script = bi::Script::parse(text, failure);
    if (script) return 0;
    const long lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (failure.reason.empty() || failure.line < 1 || failure.line > lines) __builtin_trap();
    return 0;
}
