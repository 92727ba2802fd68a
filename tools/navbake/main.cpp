// blendin-navbake CONTENT: writes CONTENT/nav afresh, the navigation mesh of every level of the
// game's scenes baked ahead (tools/make-content runs it; commit the result).

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/common/GameSetup.h"
#include "platform/core/Engine.h"
#include "tools/navbake/NavContent.h"

// Exits with 2 for wrong usage, 1 when baking or writing fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: blendin-navbake CONTENT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bi::EngineOptions options;
    options.content_root = root;
    options.echo_log = false;
    bi::Engine engine(options);
    bi::install_engine_rooms(engine);
    std::vector<navbake::NavFile> files;
    std::string why;
    // All baking finishes in memory before the disk is touched, so a failed bake leaves the
    // existing nav folder as it was.
    if (!navbake::navigation_files(engine, files, why)) {
        std::cerr << "blendin-navbake: " << why << "\n";
        return 1;
    }
    // Removing the whole folder drops meshes that no surface produces any more. It must be made
    // again before the loop, since ofstream does not create directories.
    std::filesystem::remove_all(root / "nav");
    std::filesystem::create_directories(root / "nav");
    for (const navbake::NavFile& f : files) {
        // Each path already begins with nav/, so it is joined to the content root. Binary mode
        // keeps the bytes free of newline translation.
        std::ofstream out(root / f.path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        if (!out) {
            std::cerr << "blendin-navbake: cannot write " << (root / f.path).string() << "\n";
            return 1;
        }
    }
    std::cout << "blendin-navbake: " << files.size() << " navigation meshes under "
              << (root / "nav").string() << "\n";
    return 0;
}
