#pragma once
// The paint war's goal display: listens to the colour counter of the current level and shows
// each painter's share as "{0}%", and keeps UIManager.CurrentScore at 3 while the player's
// colour leads, 0 otherwise. The lead is sticky: it passes only to a painter whose count beats
// the largest count a leader had when taking the lead (ties keep the earlier leader). A mark per
// painter, where the scene sets one, is shown over the leader only.

#include <string>

#include "platform/core/Component.h"

namespace bi {
class ColorCounter;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class PaintWarColorCounter : public bi::Component {
public:
    bi::Ref<bi::Text> bot1Text;
    bi::Ref<bi::Text> bot2Text;
    bi::Ref<bi::Text> playerText;
    bi::Ref<bi::GameObject> playerLead;
    bi::Ref<bi::GameObject> bot1Lead;
    bi::Ref<bi::GameObject> bot2Lead;
    bi::Ref<bi::ColorCounter> counter;
    int counterTemp = -1;  // the leading entry of the counter; -1 until someone leads
    int tempPercentage = 0;

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<PaintWarColorCounter>& t);

private:
    void OnCounterUpdated();
    const bi::Ref<bi::Text>& label_for(const std::string& name) const;
};
