#pragma once
// `blendin-sim consent ...`: the consent values a consent tool would leave on the device (the
// IAB TCF keys of the default shared preferences), as the stand-in Android bridge reads them
// from the data folder.

#include <ostream>
#include <string>
#include <vector>

namespace bi {

// `args` start after the word "consent":
//   show --data-dir DIR                       the two values as the game reads them
//   set --data-dir DIR [--gdpr 0|1] [--tc STRING]
//   clear --data-dir DIR                      removes both, as on a device without consent data
// Returns the exit code: 0 done, 1 failed (reason on err), 2 bad usage (one usage line on err).
int consent_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bi
