#pragma once
// The gift screen after a won level: the gift of the player's band of four levels fills by a
// quarter per completed level ("SkinUnlockProgression"), with its percentage; at 100 % the
// button reads "Claim" and the progress starts again.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace bi {
class Image;
class Text;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace bi

class FillScreenManager : public bi::Component {
public:
    static inline bi::Ref<FillScreenManager> Instance;
    static constexpr std::string_view ProgressOfGiftConst = "SkinUnlockProgression";

    bi::Ref<bi::Image> fillImage;
    bi::Ref<bi::Image> fillImage1;
    bi::Ref<bi::Image> silhouetteImage;
    bi::Ref<bi::GameObject> raysBG;
    bi::Ref<bi::Text> percentageText;
    std::vector<std::shared_ptr<bi::Texture2D>> skins;  // one picture per gift
    bi::Ref<bi::Text> nextButtonText;
    bi::Ref<bi::GameObject> parent;  // the gift screen
    int skinId = 0;
    float progressOfGift = 0;
    // The filled gift waits to be claimed (the button reads "Claim").
    bool giftComplete = false;

    // After the level sequence has counted the won level: the gift screen, or straight on to the
    // next level after the hide tutorial and after level 32.
    void UpdateProgressOnLevelFinished();
    // The claim is taken: the button reads "Next" again.
    void TakeGift();

    void on_created() override;

    static void reflect(bi::TypeBuilder<FillScreenManager>& t);
};
