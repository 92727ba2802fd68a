#pragma once
// `blendin-sim prefs ...`: read and edit a save file from the command line.

#include <ostream>
#include <string>
#include <vector>

namespace bi {

// `args` start after the word "prefs":
//   list --db PATH                        key<TAB>type<TAB>value lines
//   get --db PATH KEY                     the value; exit 1 when absent
//   set --db PATH KEY int|float|string VALUE
//   delete --db PATH KEY | --all
// Returns the exit code: 0 done, 1 failed (reason on err), 2 bad usage (one usage line on err).
int prefs_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bi
