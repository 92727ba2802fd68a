#pragma once
// Replaces its label's text in the hide tutorial.

#include "platform/core/Component.h"

class BlendInText : public bi::Component {
public:
    void on_play_begins() override;
};
