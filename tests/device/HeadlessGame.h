#pragma once
// The shipped game made as the window makes it (the content folder, every room, a fresh save in
// memory), without a window and quiet, for tests that read what the window would draw.

#include <memory>
#include <string>

#include "app/common/GameSetup.h"
#include "platform/core/Engine.h"

namespace bi::test {

inline std::unique_ptr<Engine> make_headless_game(std::string& why) {
    GameSetupOptions options;
    options.content_root = default_content_root();
    options.echo_log = false;
    return make_game_engine(options, why);
}

}  // namespace bi::test
