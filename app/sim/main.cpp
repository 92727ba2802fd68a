/*
 * Runs one command with the game's probes and returns its exit code.
 */
#include <iostream>

#include "app/sim/GameProbes.h"
#include "app/sim/SimCommand.h"

int main(int argc, char** argv) {
    return bi::sim_command({argv + 1, argv + argc}, std::cout, std::cerr,
                           {{}, bi::add_game_probes, true});
}
