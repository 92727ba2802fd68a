/*
 * Shows, writes or removes two consent values in a data folder's preferences, as one command with
 * an exit code. The arguments are all checked before the preferences object is made, so bad usage
 * changes nothing. Usage and errors go to `err`, the values shown to `out`.
 */
#include "app/sim/ConsentCommand.h"

#include <optional>

#include "platform/external/DevicePreferencesFile.h"

namespace bi {

namespace {

constexpr const char* usage =
    "usage: blendin-sim consent show|set|clear --data-dir DIR [--gdpr 0|1] [--tc STRING]";
constexpr const char* gdpr_key = "IABTCF_gdprApplies";
constexpr const char* tc_key = "IABTCF_TCString";

}  // namespace

int consent_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage << "\n";
        return 2;
    }
    const std::string& action = args[0];
    std::string data_dir;
    // Optionals tell a flag left out from a given `--gdpr 0` or an empty `--tc`, both of which are
    // written.
    std::optional<int> gdpr;
    std::optional<std::string> tc;
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            err << usage << "\n";
            return 2;
        }
        const std::string& flag = args[i];
        const std::string& value = args[i + 1];
        if (flag == "--data-dir") {
            data_dir = value;
        } else if (flag == "--gdpr" && (value == "0" || value == "1") && action == "set") {
            gdpr = value == "1";
        } else if (flag == "--tc" && action == "set") {
            tc = value;
        } else {
            err << "blendin-sim consent: bad option " << flag << " " << value << "\n"
                << usage << "\n";
            return 2;
        }
    }
    if (data_dir.empty() || (action != "show" && action != "set" && action != "clear") ||
        (action == "set" && !gdpr && !tc)) {
        err << usage << "\n";
        return 2;
    }
    const DevicePreferencesFile prefs(data_dir);
    std::string why;
    bool ok = true;
    if (action == "set") {
        // The steps stop at the first failure and are not undone: if the string fails, the number
        // stays written.
        if (gdpr) ok = prefs.set_int(gdpr_key, *gdpr, why);
        if (ok && tc) ok = prefs.set_string(tc_key, *tc, why);
    } else if (action == "clear") {
        ok = prefs.remove(gdpr_key, why) && prefs.remove(tc_key, why);
    } else {
        // A missing key prints as 0 or as an empty text, just like a stored 0 or empty text.
        out << gdpr_key << "\t" << prefs.get_int(gdpr_key).value_or(0) << "\n"
            << tc_key << "\t" << prefs.get_string(tc_key).value_or("") << "\n";
    }
    if (!ok) {
        err << "blendin-sim consent: " << why << "\n";
        return 1;
    }
    return 0;
}

}  // namespace bi
