#pragma once
// The whole generated content: every file of content/meshes, content/textures, content/materials
// and content/sounds comes from `generate_content`, the same bytes on every run.

#include <array>

#include "tools/contentgen/ContentSet.h"

namespace contentgen {

// The folders under content/ that hold nothing but generated files.
inline constexpr std::array<const char*, 4> generated_folders{"meshes", "textures", "materials",
                                                              "sounds"};

ContentSet generate_content();

}  // namespace contentgen
