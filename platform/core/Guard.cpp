/*
 * Builds one error line such as "Door on 'House/Hall' failed in update: no key", with "engine" in
 * front when there is no component.
 */
#include "platform/core/Guard.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bi {

void report_failure(Log& log, const Component* component, std::string_view hook,
                    std::string_view reason) {
    std::string line =
        component ? component->type_name() + " on '" + component->game_object().path() + "'"
                  : std::string("engine");
    line += " failed in " + std::string(hook) + ": " + std::string(reason);
    log.error(line);
}

}  // namespace bi
