#include <iostream>

#include "app/sim/SimCommand.h"

int main(int argc, char** argv) {
    return bi::sim_command({argv + 1, argv + argc}, std::cout, std::cerr);
}
