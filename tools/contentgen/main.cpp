// blendin-contentgen OUT_DIR: writes the game's generated meshes, textures, materials and sounds
// under OUT_DIR (tools/make-content runs it on content/).

#include <cstdio>
#include <string>

#include "tools/contentgen/Generator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: blendin-contentgen OUT_DIR\n");
        return 2;
    }
    const contentgen::ContentSet content = contentgen::generate_content();
    std::string why;
    if (!content.write(argv[1], why)) {
        std::fprintf(stderr, "blendin-contentgen: %s\n", why.c_str());
        return 1;
    }
    size_t bytes = 0;
    for (const auto& f : content.files()) bytes += f.bytes.size();
    std::printf("blendin-contentgen: %zu files, %zu bytes under %s\n", content.files().size(),
                bytes, argv[1]);
    return 0;
}
