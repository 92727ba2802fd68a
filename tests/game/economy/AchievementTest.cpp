// Achievements: counting towards the goal, the unlock with its pop-up, rows that show the saved
// count, claims that pay once, the exclamation mark, locking again, and a restart that resumes
// from the saved counts.

#include <string>

#include "game/economy/AchievementItemController.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/AchievementNotificationController.h"
#include "game/economy/CurrencyManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy::test {
namespace {

// Entry i: id "ach<i>", goal 2 + i % 3, reward 10 * (i + 1).
AchievementDatabase make_database() {
    AchievementDatabase database;
    for (size_t i = 0; i < achievement_count; ++i) {
        const std::string n = std::to_string(i);
        // Order matters, because an AchievementID is used as an index: id 4 meets "ach4" with goal
        // 2 + 4 % 3 = 3 and reward 10 * 5 = 50. The tests below rely on these numbers.
        database.achievements.push_back(
            {"ach" + n, "Title " + n, "Description " + n, int(10 * (i + 1)), int(2 + i % 3), 0});
    }
    return database;
}

// The pointers are borrowed from the scene. They are null until make_scene() runs, and those of an
// unloaded scene must not be used until make_scene() has set them anew. The save store belongs to
// the engine and outlives an unload, which lets a test write saves before a scene exists or play a
// restart by unloading and building again.
class AchievementTest : public EconomyTest {
protected:
    AchievementManager* manager = nullptr;
    AchievementNotificationController* popup = nullptr;
    CurrencyManager* wallet = nullptr;
    bi::GameObject* mark = nullptr;

    // A scene with the wallet, the pop-up, the row template (under an inactive holder, as a
    // prefab would be), the list and the manager; play begins with the first step.
    void make_scene(AchievementDatabase database = make_database()) {
        // Everything is wired inside one build because the objects wake when this function
        // returns. The manager thus finds its database, template and list already set, although
        // they are assigned after the component was added.
        build([&] {
            wallet = &add<CurrencyManager>("Wallet");
            bi::GameObject& popupObject = object("Popup");
            popupObject.add_component<bi::Animator>();
            popup = &popupObject.add_component<AchievementNotificationController>();
            popup->achievementTitleLabel = &add<bi::Text>("Title", &popupObject);
            bi::GameObject& holder = object("Templates");
            // Only the holder is switched off. The row itself stays on, so it is inactive merely
            // through its parent.
            holder.set_active(false);
            bi::GameObject& row = object("Row", &holder);
            auto& controller = row.add_component<AchievementItemController>();
            controller.titleLabel = &add<bi::Text>("Title", &row);
            controller.descriptionLabel = &add<bi::Text>("Description", &row);
            controller.progressSlider = &add<bi::Slider>("Slider", &row);
            controller.claimButton = &object("Claim", &row);
            controller.rewardText = &add<bi::Text>("Reward", &row);
            controller.progressText = &add<bi::Text>("Progress", &row);
            mark = &object("Exclamation");
            bi::GameObject& list = object("List");
            manager = &add<AchievementManager>("Achievements");
            manager->database = std::move(database);
            manager->achievementNotificationController = popup;
            manager->achievementItemTemplate = &row;
            manager->exclamationMark = mark;
            manager->scrollViewContent = &list;
        });
        step();
    }
    // Rows stand in the order of the database, so the id is the index. The bounds are checked:
    // at() throws for an id beyond a shortened database or when no rows were built.
    AchievementItemController& row(AchievementID id) const {
        return *manager->achievementItems.at(size_t(id));
    }
    void report(AchievementID id, int times = 1) {
        // Despite its name, one call counts a single step towards the goal and unlocks only when
        // the goal is reached.
        for (int i = 0; i < times; ++i) manager->UnlockAchievement(id);
    }
    // The trigger remains set after the pop-up was shown, so a test that looks for a second
    // showing must reset it first.
    bool popped() const { return popup->m_animator->is_trigger_set("Appear"); }
};

TEST_F(AchievementTest, RowsAreBuiltUnderTheListInOrderWithTheirTextsAndTheSavedCount) {
    // Saved before the scene is made, since the rows take their count from the store when they are
    // built.
    store.set_int("ach4progress", 1);
    make_scene();
    ASSERT_EQ(manager->achievementItems.size(), achievement_count);
    const AchievementItemController& r = row(AchievementID::Complete15Levels);
    EXPECT_EQ(r.game_object().transform().parent(), &manager->scrollViewContent->transform());
    EXPECT_EQ(r.titleLabel->text, "Title 4");
    EXPECT_EQ(r.descriptionLabel->text, "Description 4");
    EXPECT_EQ(r.rewardText->text, "50");
    EXPECT_EQ(r.progressText->text, "1/3");
    EXPECT_EQ(r.progressSlider->max_value, 3.f);
    EXPECT_FALSE(r.claimButton->active_self());
    EXPECT_TRUE(r.progressSlider->game_object().active_self());
    EXPECT_FALSE(mark->active_self()) << "nothing waits to be claimed";
}

TEST_F(AchievementTest, TheReportThatReachesTheGoalUnlocksAndShowsThePopupInTheSameCall) {
    make_scene();
    // The goal of entry 1 is 2 + 1 % 3 = 3, so two reports stop one short: the count is saved, but
    // the unlock key does not exist yet.
    report(AchievementID::Paint20Times, 2);
    EXPECT_EQ(store.get_int("ach1progress"), 2);
    EXPECT_FALSE(store.has("ach1"));
    EXPECT_FALSE(popped());
    // No frame is stepped after this third report, so the saved unlock, the pop-up and the changed
    // row must all come from the call itself.
    report(AchievementID::Paint20Times);
    EXPECT_EQ(store.get_int("ach1"), 1);
    EXPECT_TRUE(popped());
    EXPECT_EQ(popup->achievementTitleLabel->text, "Title 1");
    EXPECT_EQ(manager->achievementToShow, AchievementID::Paint20Times);
    const AchievementItemController& r = row(AchievementID::Paint20Times);
    EXPECT_TRUE(r.unlocked);
    EXPECT_EQ(r.achievement.progress, 3);
    EXPECT_TRUE(r.claimButton->active_self());
    EXPECT_FALSE(r.progressSlider->game_object().active_self());
    EXPECT_FALSE(r.progressText->game_object().active_self());
}

TEST_F(AchievementTest, AReportForAnUnlockedAchievementChangesNothing) {
    make_scene();
    report(AchievementID::Paint5Times, 2);
    // The unlock has just set the trigger and the title. Both are cleared so that a second showing
    // would leave a trace.
    popup->m_animator->reset_trigger("Appear");
    popup->achievementTitleLabel->text.clear();
    const auto before = store.keys();
    report(AchievementID::Paint5Times, 3);
    EXPECT_EQ(store.get_int("ach0progress"), 2);
    // Comparing the number of keys also catches an ignored report that saves something under a new
    // name.
    EXPECT_EQ(store.keys().size(), before.size());
    EXPECT_FALSE(popped());
    EXPECT_TRUE(popup->achievementTitleLabel->text.empty());
}

TEST_F(AchievementTest, AClaimPaysTheRewardOnceAndHidesTheControl) {
    make_scene();
    // Entry 6 has goal 2 + 6 % 3 = 2 and reward 10 * 7 = 70, so two reports unlock it and a second
    // payment would make the total 140.
    report(AchievementID::Earn3Stars5Times, 2);
    AchievementItemController& r = row(AchievementID::Earn3Stars5Times);
    r.ClaimReward();
    r.ClaimReward();
    EXPECT_EQ(wallet->TotalAmount(), 70);
    EXPECT_EQ(store.get_int("ach6Claimed"), 1);
    EXPECT_TRUE(r.claimed);
    EXPECT_FALSE(r.claimButton->active_self());
}

TEST_F(AchievementTest, ALockedRowPaysNothingWhenItsControlIsPressed) {
    make_scene();
    // The call goes straight to the method, past the hidden button, so ClaimReward() itself has to
    // refuse a locked row.
    row(AchievementID::Paint75Times).ClaimReward();
    EXPECT_EQ(wallet->TotalAmount(), 0);
    EXPECT_FALSE(store.has("ach2Claimed"));
}

TEST_F(AchievementTest, TheExclamationMarkTellsOfAnUnclaimedUnlockFromTheNextSceneOn) {
    struct Case {
        bool unlocked, claimed, shown;
    };
    for (const Case c :
         {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        // Each round starts from an empty store, or the keys of the round before would decide the
        // result. They are written before the scene is made because the mark is judged as the
        // scene starts.
        store.erase_all();
        if (c.unlocked) store.set_int("ach5", 1);
        if (c.claimed) store.set_int("ach5Claimed", 1);
        make_scene();
        EXPECT_EQ(mark->active_self(), c.shown) << c.unlocked << c.claimed;
        // The old scene must go before the next round builds its own, otherwise two managers would
        // live side by side.
        engine.scene().unload_not_kept();
    }
}

TEST_F(AchievementTest, AfterLockingAllACountAboveTheGoalShowsTheGoalAndUnlocksAtTheNextReport) {
    make_scene();
    // Entry 3 has goal 2 and reward 40. It is unlocked and claimed first, so that locking has
    // something to undo and the claim something to outlast.
    report(AchievementID::Complete5Levels, 2);
    row(AchievementID::Complete5Levels).ClaimReward();
    manager->LockAllAchievements();
    for (size_t i = 0; i < achievement_count; ++i)
        EXPECT_FALSE(store.has("ach" + std::to_string(i)));
    // Locking removes the unlock keys but leaves the claim, which is what stops a reward from
    // being paid again after the next unlock.
    EXPECT_TRUE(store.has("ach3Claimed"));
    // A count of 7 against a goal of 2 shows as 2/2, so the text is capped at the goal. Refreshing
    // the view does not unlock; it takes one more report, and that must accept a count above the
    // goal as well as one equal to it.
    store.set_int("ach3progress", 7);
    AchievementItemController& r = row(AchievementID::Complete5Levels);
    r.RefreshView();
    EXPECT_EQ(r.progressText->text, "2/2");
    EXPECT_FALSE(r.unlocked);
    report(AchievementID::Complete5Levels);
    EXPECT_TRUE(r.unlocked);
    EXPECT_FALSE(r.claimButton->active_self()) << "already claimed once";
    EXPECT_EQ(wallet->TotalAmount(), 40);
}

TEST_F(AchievementTest, ARestartResumesFromTheSavedCounts) {
    make_scene();
    report(AchievementID::Paint75Times, 3);
    // Unloading drops the manager and its rows but not the store, so the 3 of 4 counted so far can
    // return only from the save.
    engine.scene().unload_not_kept();
    make_scene();
    EXPECT_EQ(row(AchievementID::Paint75Times).progressText->text, "3/4");
    report(AchievementID::Paint75Times);
    EXPECT_TRUE(row(AchievementID::Paint75Times).unlocked);
}

TEST_F(AchievementTest, AReportTheDatabaseCannotHoldIsLoggedAndIgnored) {
    AchievementDatabase shortList = make_database();
    // Three entries leave ids 0 to 2 valid. Id 7 must be turned away before it is used as an
    // index, and a valid id must still work afterwards.
    shortList.achievements.resize(3);
    make_scene(std::move(shortList));
    report(AchievementID::Earn3Stars10Times);
    EXPECT_TRUE(engine.log().contains("achievement 7 has no entry in the database"));
    report(AchievementID::Paint5Times, 2);
    EXPECT_TRUE(row(AchievementID::Paint5Times).unlocked);
}

TEST_F(AchievementTest, WithoutARowTemplateTheEventsAreStillCountedAndUnlock) {
    // Built by hand and not with make_scene(), so the manager has no pop-up, mark, list or
    // template. Counting and unlocking must get by with these pointers null.
    build([&] {
        manager = &add<AchievementManager>("Achievements");
        manager->database = make_database();
    });
    step();
    EXPECT_TRUE(manager->achievementItems.empty());
    report(AchievementID::Paint5Times, 3);
    EXPECT_EQ(store.get_int("ach0progress"), 2) << "the unlock stops the count";
    EXPECT_EQ(store.get_int("ach0"), 1);
    EXPECT_EQ(manager->achievementToShow, AchievementID::Paint5Times);
}

}  // namespace
}  // namespace economy::test
