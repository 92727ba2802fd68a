#pragma once
// blendin-sim, the headless runner:
//   blendin-sim run SCENE [--seconds N] [--step S] [--seed N] [--data-dir DIR]
//   blendin-sim check FILE...
//   blendin-sim prefs list|get|set|delete --db PATH ...

#include <iosfwd>
#include <string>
#include <vector>

namespace bi {

int sim_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bi
