#pragma once
// Links leave the game only as https: and market: addresses (a store page on the web or in the
// phone's store app). Anything else — another scheme, a blank or control character that could
// change what the desktop's opener does — is refused with one error line and never opened.

#include <string>
#include <string_view>

namespace bi {

class Engine;

bool is_openable_url(std::string_view url);
// Hands `url` to the application's opener when it is openable; false (logged) otherwise.
bool open_external_url(Engine& engine, const std::string& url);

}  // namespace bi
