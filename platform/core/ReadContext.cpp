#include "platform/core/ReadContext.h"

namespace bi {

ReadContext::Scope::Scope(ReadContext& ctx, std::string_view token) : ctx_(ctx), size_(ctx.pointer_.size()) {
    // JSON pointer escaping: "~" is "~0" and "/" is "~1".
    ctx_.pointer_ += '/';
    for (char c : token) {
        if (c == '~') ctx_.pointer_ += "~0";
        else if (c == '/') ctx_.pointer_ += "~1";
        else ctx_.pointer_ += c;
    }
}

bool ReadContext::fail(std::string_view reason) {
    if (error_.empty()) error_ = (pointer_.empty() ? std::string("/") : pointer_) + ": " + std::string(reason);
    return false;
}

}  // namespace bi
