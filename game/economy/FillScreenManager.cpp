// The gift progress. The stored progress counts gift screens since the last full gift, a
// quarter each, whatever the band; the band (of four levels) only picks the picture. A stored
// progress outside 0..1 (a damaged save) is read as the nearest end.

#include "game/economy/FillScreenManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "game/levelflow/LevelManager.h"
#include "game/levelflow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Gives 32 / 4 = 8 gift pictures, with indexes 0 to 7.
constexpr int last_gift_level = 32, levels_per_gift = 4;
constexpr float step = 0.25f, fill_seconds = 0.5f;

// The shortest text that reads back as the same float: 25, 50, 12.5.
std::string shortest(float value) {
    // to_chars writes no terminating zero, so the string is built from the start and end pointers,
    // not from the buffer as a C string.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// An image that is not set is skipped, so the gift screen works with some of its pictures left
// out.
void show(const bi::Ref<bi::Image>& image, const std::shared_ptr<bi::Texture2D>& picture) {
    if (image) image->sprite = picture;
}
}  // namespace

void FillScreenManager::on_created() {
    Instance = this;
}

void FillScreenManager::UpdateProgressOnLevelFinished() {
    // infiniteLevel has already moved on to the next level here, so the level just won is one
    // less.
    const int level = (LevelManager::Instance ? LevelManager::Instance->infiniteLevel : 0) - 1;
    engine().log().info("Current Level : " + std::to_string(level));
    // Leaving here touches neither the stored progress nor giftComplete.
    if (level > last_gift_level || level == 0) {
        engine().scenes().load(0);
        return;
    }
    if (UIManager::Instance) UIManager::Instance->TurnOffWinningScreen();
    if (parent) parent->set_active(true);
    if (nextButtonText) nextButtonText->text = "Next";
    bi::PrefsStore& prefs = bi::save_store(engine());
    progressOfGift = std::clamp(prefs.get_float(ProgressOfGiftConst, 0), 0.f, 1.f);
    // The division groups levels in fours: level 4 gives 3 / 4 = 0, level 5 gives 4 / 4 = 1 and
    // level 32 gives 31 / 4 = 7, the highest index allowed.
    skinId = std::clamp((level - 1) / levels_per_gift, 0, last_gift_level / levels_per_gift - 1);
    // A list shorter than the bands leaves the pictures as they are, and the quarter below still
    // counts.
    if (size_t(skinId) < skins.size()) {
        show(fillImage, skins[size_t(skinId)]);
        show(fillImage1, skins[size_t(skinId)]);
        show(silhouetteImage, skins[size_t(skinId)]);
    } else {
        engine().log().warning("FillScreenManager on " + game_object().path() +
                               ": no picture for gift " + std::to_string(skinId));
    }
    // 0.25 is exact in binary, so four steps from 0 reach exactly 1 and the test for a full gift
    // needs no tolerance.
    progressOfGift = std::min(progressOfGift + step, 1.f);
    // Saved before the fill animation starts, so leaving the screen during it loses no progress. A
    // full gift stays stored as 1 until the animation completes.
    prefs.set_float(ProgressOfGiftConst, progressOfGift);
    if (percentageText) percentageText->text = shortest(progressOfGift * 100) + "%";
    bi::TweenSystem* tweens = engine().system<bi::TweenSystem>();
    if (!tweens || !fillImage) return;
    // The callback runs half a second later, when this component may be gone, so it holds a Ref
    // and checks it instead of using this.
    const bi::Ref<FillScreenManager> self(this);
    tweens->fill_to(fillImage, progressOfGift, fill_seconds).on_complete([self] {
        FillScreenManager* gift = self.get();
        if (!gift || gift->progressOfGift < 1) return;
        if (gift->nextButtonText) gift->nextButtonText->text = "Claim";
        // With the key erased, the next won level reads the default 0 and starts a new gift at
        // 25%.
        bi::save_store(gift->engine()).erase(ProgressOfGiftConst);
        gift->progressOfGift = 0;
        // From here SkinRVManager::OnClaimGiftButton gives the item instead of loading scene 0.
        gift->giftComplete = true;
    });
}

void FillScreenManager::TakeGift() {
    // SkinRVManager calls this once the item is owned or when no store has a locked one; the next
    // press then moves on.
    giftComplete = false;
    if (nextButtonText) nextButtonText->text = "Next";
}

void FillScreenManager::reflect(bi::TypeBuilder<FillScreenManager>& t) {
    t.field("fillImage", &FillScreenManager::fillImage);
    t.field("fillImage1", &FillScreenManager::fillImage1);
    t.field("silhouetteImage", &FillScreenManager::silhouetteImage);
    t.field("raysBG", &FillScreenManager::raysBG);
    t.field("percentageText", &FillScreenManager::percentageText);
    t.field("skins", &FillScreenManager::skins);
    t.field("nextButtonText", &FillScreenManager::nextButtonText);
    t.field("parent", &FillScreenManager::parent);
    t.field("skinId", &FillScreenManager::skinId);
    t.field("progressOfGift", &FillScreenManager::progressOfGift);
    t.method("UpdateProgressOnLevelFinished", &FillScreenManager::UpdateProgressOnLevelFinished);
}
