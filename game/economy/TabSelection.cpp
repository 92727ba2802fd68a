/*
 * Switches pages by walking all tabs on each call, so exactly the page at the given index stays
 * active.
 */
#include "game/economy/TabSelection.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// An unselected image is fully transparent, while its text stays at 35% opacity.
constexpr bi::Color shown{1, 1, 1, 1}, unselected_image{0, 0, 0, 0},
    unselected_text{1, 1, 1, 0.35f};
}

void TabSelection::TurnOnTabs(int tabIndex) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        // An index outside the list, such as -1, matches no tab and hides every page.
        const bool selected = int(i) == tabIndex;
        if (tabs[i]) tabs[i]->set_active(selected);
        // Images and texts pair with pages by index; shorter lists are allowed.
        if (i < tabSelectionImage.size() && tabSelectionImage[i])
            tabSelectionImage[i]->color = selected ? shown : unselected_image;
        if (i < tabSelectionText.size() && tabSelectionText[i])
            tabSelectionText[i]->color = selected ? shown : unselected_text;
    }
}

void TabSelection::reflect(bi::TypeBuilder<TabSelection>& t) {
    t.field("tabs", &TabSelection::tabs);
    t.field("tabSelectionImage", &TabSelection::tabSelectionImage);
    t.field("tabSelectionText", &TabSelection::tabSelectionText);
    t.method("TurnOnTabs", &TabSelection::TurnOnTabs);
}
