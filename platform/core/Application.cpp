/*
 * Records each URL before calling the opener, if one is set.
 */
#include "platform/core/Application.h"

namespace bi {

void Application::open_url(const std::string& url) {
    opened_urls_.push_back(url);
    if (opener_) opener_(url);
}

}  // namespace bi
