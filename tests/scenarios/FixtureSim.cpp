// blendin-sim with the stand-in components and their probe, for the scenarios whose scenes
// predate the game's own.

#include <iostream>

#include "app/sim/SimCommand.h"
#include "tests/scenarios/SimFixtures.h"

int main(int argc, char** argv) {
    return bi::sim_command({argv + 1, argv + argc}, std::cout, std::cerr,
                           {bi::install_sim_fixtures, bi::add_fixture_probes});
}
