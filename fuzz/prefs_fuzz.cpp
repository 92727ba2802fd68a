// Opens any bytes as a save file: the store must recover or fall back, never crash, and whatever it
// opened must read back cleanly.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("blendin_prefs_fuzz_" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);  // also drops the moved-aside copies of the last input
    fs::create_directories(folder, ec);
    const fs::path file = folder / "prefs.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    bi::Log log(false);
    auto store = bi::PrefsStore::open(file, log);
    for (const auto& entry : store.keys()) {
        (void)store.has(entry.key);
        (void)store.get_int(entry.key);
        (void)store.get_float(entry.key);
        (void)store.get_string(entry.key);
        (void)store.find(entry.key);
    }
    return 0;
}
