#pragma once
// Gives its label the text of the current level's kind each time it is shown, and again when
// play begins (the level sequence may move on to another level then): the start screen's hint
// and the failing screen's words differ between hiding, a paint war, a bonus level and the
// seek tutorial. An empty text for a kind keeps what the label says.

#include <string>

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class GameModeText : public bi::Component {
public:
    std::string hideAndSeek;
    std::string paintWar;
    std::string bonus;
    std::string seekTutorial;  // a hide-and-seek level played as the seek tutorial

    void on_enabled() override;
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<GameModeText>& t);

private:
    void show_current();
};
