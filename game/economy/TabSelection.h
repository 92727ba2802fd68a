#pragma once
// The tabs of the store screen: one page shown at a time, its tab lit and the others faded.

#include <vector>

#include "platform/core/Component.h"

namespace bi {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class TabSelection : public bi::Component {
public:
    std::vector<bi::Ref<bi::GameObject>> tabs;  // one page per tab
    std::vector<bi::Ref<bi::Image>> tabSelectionImage;
    std::vector<bi::Ref<bi::Text>> tabSelectionText;

    void TurnOnTabs(int tabIndex);

    static void reflect(bi::TypeBuilder<TabSelection>& t);
};
