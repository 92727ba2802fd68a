// Our quick JSON reader against nlohmann's parser on any bytes: whatever the quick reader takes,
// nlohmann must take too and build the same tree, down to each number's kind and bits. Text the
// quick reader turns down goes to nlohmann in the loader, so refusing is always allowed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/PlainJson.h"

namespace {

bool same_tree(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case nlohmann::json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
                if (it.key() != jt.key() || !same_tree(*it, *jt)) return false;
            return true;
        }
        case nlohmann::json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!same_tree(a[i], b[i])) return false;
            return true;
        }
        case nlohmann::json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default:
            return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json quick;
    if (!bi::parse_plain_json(text, quick, 64)) return 0;
    const nlohmann::json full = nlohmann::json::parse(text, nullptr, false);
    if (full.is_discarded() || !same_tree(quick, full)) __builtin_trap();
    return 0;
}
