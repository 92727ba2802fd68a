#pragma once
// One line over the running view that says what the player hider cannot see for itself: a
// seeker is close while it hides (so leaving is a choice, not a trap), its paint did not match
// and the seeker can see it in the spot, or it was caught (said before the final screen).

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bi {
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class Seeker_Bot;

class HiderWarning : public bi::Component {
public:
    bi::Ref<bi::GameObject> warning;  // shown while there is something to say
    bi::Ref<bi::Text> label;
    std::string seekerCloseText;
    std::string exposedText;
    std::string caughtText;
    float closeDistance = 4.5f;  // metres, across the floor

    void on_play_begins() override;
    void on_frame() override;

    static void reflect(bi::TypeBuilder<HiderWarning>& t);

private:
    // Empty while nothing needs saying.
    const std::string* message() const;
    bool seeker_close() const;

    std::vector<bi::Ref<Seeker_Bot>> seekers_;
};
