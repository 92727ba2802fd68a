/*
 * Turns the mediation service's numeric error codes into short names for logs; a code without a
 * case comes back as decimal text, 500 as "500".
 */
#include "platform/external/AdMediation.h"

namespace bi {

std::string error_code_name(int code) {
    switch (code) {
        case -1:
            return "Unspecified";
        case 204:
            return "NoFill";
        case -23:
            return "FullscreenAdAlreadyShowing";
        case -24:
            return "FullscreenAdNotReady";
        case -1000:
            return "NoNetwork";
        case -1001:
            return "AdLoadTimeout";
        default:
            return std::to_string(code);
    }
}

}  // namespace bi
