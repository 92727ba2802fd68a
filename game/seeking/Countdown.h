#pragma once
// The seekers' countdown on a counter text, the same for the player's seeker and the bots': the
// text's panel shows, "3", "2", "1" a second each, then "0" and the text hides. An empty counter
// still takes the three seconds.

#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Text.h"

namespace seeking {

inline bi::Sequence count_down(bi::Ref<bi::Text> counter) {
    if (counter && counter->transform().parent())
        counter->transform().parent()->game_object().set_active(true);
    for (const char* digit : {"3", "2", "1"}) {
        if (counter) counter->text = digit;
        co_await bi::wait_seconds(1);
    }
    if (counter) {
        counter->text = "0";
        counter->game_object().set_active(false);
    }
}

}  // namespace seeking
