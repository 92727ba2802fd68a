// The game's facts for scripts: one probe per fact, each reading the game's class-wide instances
// (and the scene under them) without changing anything, and answering null while the thing it
// describes is absent (on the loading scene every one but "screen" is null). The shapes are
// listed in app/sim/SCRIPTS.md:
//   level    the level sequence: position, completed count, label, kind, seek-tutorial level
//   score    the level's tally: spot coins, catches and catches needed, the coins it pays
//   stars    stars earned and stars lit on the winning screen
//   clock    seconds left, whether the count runs, the label
//   roster   every character, the player first: name, role, hunting, state, spot, place
//   paint    a paint war's counts, the shares its goal display shows and who leads
//   wallet   the coin balance
//   screen   the name of what the player sees on top
//   messages the winning message, the failing screen's cause, the in-game warning line, the
//            match meter's reading
//   settings sound, music and vibration on or off
//   looks    the store items and the character the player's looks show
//   gift     the gift screen: its picture, percentage and button
//   board    the leaderboard's rows as shown
//   ads      the ad on screen, whether an interstitial and a rewarded ad are ready, the banner
//   analytics the events the analytics stand-in was sent: their count and each name's last one
// The engine's own facts (frame, time, scene, screens, keys) are taken; see StateProbe.h.

#include "app/sim/GameProbes.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/sim/StateProbe.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/FillScreenManager.h"
#include "game/economy/Leaderboard.h"
#include "game/economy/LoadingScreen.h"
#include "game/economy/PlayerSettings.h"
#include "game/economy/RVReady.h"
#include "game/economy/SkinRVManager.h"
#include "game/economy/SkinSelector.h"
#include "game/hiding/CharacterSelection.h"
#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/MatchMeter.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/FailScreenCause.h"
#include "game/levelflow/GameMode.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/HiderWarning.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PaintWarColorCounter.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/Timer.h"
#include "game/levelflow/Tutorial.h"
#include "game/levelflow/UIManager.h"
#include "game/levelflow/WinningScreenStars.h"
#include "game/seeking/HealthBar.h"
#include "game/seeking/Seeker.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Scene.h"
#include "platform/external/ExternalServices.h"
#include "platform/external/LocalAdMediation.h"
#include "platform/external/LocalAnalytics.h"
#include "platform/external/LocalAudioLogo.h"
#include "platform/paint/ColorCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AudioLogo.h"
#include "services/Interstitial.h"
#include "services/Rewarded.h"
#include "services/VantrelRuntime.h"

namespace bi {

namespace {

using Json = nlohmann::json;

bool shown(const Ref<GameObject>& object) {
    return object && object->active_in_hierarchy();
}

// The Level at the current position. GetCurrentLevel logs a position outside the list (as the
// saved one is before the wrap, until the sequence's play begins); a probe only looks.
const Level* current_level(const LevelManager& levels) {
    const int position = levels.currentLevel;
    if (position < 1 || size_t(position) > levels.levels.size()) return nullptr;
    const GameObject* object = levels.levels[size_t(position) - 1].get();
    return object ? object->get_component<Level>() : nullptr;
}

Json level(Engine&) {
    const LevelManager* levels = LevelManager::Instance.get();
    if (!levels) return nullptr;
    const Text* label = levels->levelText.empty() ? nullptr : levels->levelText.front().get();
    const Level* current = current_level(*levels);
    const auto mode = current ? size_t(current->gameMode) : EnumNames<GameMode>::count;
    return {{"position", levels->currentLevel},
            {"completed", levels->infiniteLevel},
            {"label", label ? Json(label->text) : Json()},
            {"mode",
             mode < EnumNames<GameMode>::count ? Json(EnumNames<GameMode>::names[mode]) : Json()},
            {"seekTutLevel", shown(levels->seekTutLevel)}};
}

Json score(Engine&) {
    const GoalManager* goal = GoalManager::Instance.get();
    if (!goal) return nullptr;
    const CollosionHandlerPlayer* pickups = CollosionHandlerPlayer::Instance.get();
    return {{"coins", goal->coinCount},
            {"kills", goal->killCount},
            {"killsNeeded", goal->hidersCount},
            {"collected", pickups ? Json(pickups->collectedCoins) : Json()}};
}

Json stars(Engine&) {
    const UIManager* ui = UIManager::Instance.get();
    if (!ui) return nullptr;
    int lit = 0;
    if (const WinningScreenStars* win = WinningScreenStars::Instance.get();
        win && win->game_object().active_in_hierarchy())
        for (const Ref<GameObject>& dim : win->dimmedIcons) lit += dim && !dim->active_self();
    return {{"earned", ui->CurrentScore}, {"lit", lit}};
}

Json clock(Engine&) {
    const Timer* timer = Timer::Instance.get();
    if (!timer) return nullptr;
    return {{"seconds", timer->currCountdownValue},
            {"running", timer->is_active_and_enabled() && timer->currCountdownValue > 0},
            {"text", timer->timerText ? Json(timer->timerText->text) : Json()}};
}

// One character of the roster. `seeks` tells the role, `hunting` whether a seeker may catch yet;
// `caught`, `hiding` and `spot` the rest.
Json character(const GameObject& object, bool player, bool seeks, bool hunting, bool caught,
               bool hiding, const HidingSpot* spot) {
    const char* state = caught                          ? "caught"
                        : !object.active_in_hierarchy() ? "off"
                        : hiding && !seeks              ? "hidden"
                                                        : "alive";
    // To the millimetre: enough to aim at, and a dump stays readable.
    const glm::vec3 at = glm::round(object.transform().position() * 1000.f) / 1000.f;
    return {{"name", object.name()},
            {"player", player},
            {"role", seeks ? "seeker" : "hider"},
            {"hunting", seeks ? Json(hunting) : Json()},
            {"state", state},
            {"spot", spot ? Json(spot->game_object().name()) : Json()},
            {"position", {at.x, at.y, at.z}}};
}

// The spot a character sits in: the spot its object is a child of.
const HidingSpot* sitting_in(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? parent->game_object().get_component<HidingSpot>() : nullptr;
}

Json roster(Engine&) {
    const PlayerManager* players = PlayerManager::Instance.get();
    if (!players) return nullptr;
    Json out = Json::array();
    // The roster finds the player's hider when play begins; before that it is looked up.
    const Hider* hider = players->playerHider
                             ? players->playerHider.get()
                             : players->game_object().get_component_in_children<Hider>(true);
    if (hider) {
        const GameObject& object = hider->game_object();
        const Seeker* seeker = object.get_component<Seeker>();
        const bool caught = hider->healthBar && hider->healthBar->isDead;
        const bool seeks = seeker && seeker->enabled();
        out.push_back(character(object, true, seeks, seeks && seeker->canKill, caught,
                                hider->isHiding, sitting_in(object)));
    }
    // The bots walk in and out of spots, which take them in as children: they are gathered from
    // the whole scene, in the order met there.
    for (const GameObject* root : players->scene().roots())
        for (const Hider_Bot* bot : root->get_components_in_children<Hider_Bot>(true)) {
            const GameObject& object = bot->game_object();
            const Seeker_Bot* seeker = object.get_component<Seeker_Bot>();
            // A bot caught by the player seeker joins the seekers with its health drained.
            const bool caught = bot->isDead || (bot->healthBar && bot->healthBar->health <= 0);
            const bool seeks = seeker && seeker->enabled();
            out.push_back(character(object, false, seeks, seeks && seeker->canKill, caught,
                                    bot->isHiding, sitting_in(object)));
        }
    return out;
}

// The current level's colour counter and the goal display over it; the display's labels and
// leader stay empty until it is first shown.
Json paint(Engine&) {
    const LevelManager* levels = LevelManager::Instance.get();
    const Level* current = levels ? current_level(*levels) : nullptr;
    const ColorCounter* counter =
        current ? current->game_object().get_component_in_children<ColorCounter>() : nullptr;
    if (!counter) return nullptr;
    const GoalManager* goal = GoalManager::Instance.get();
    const PaintWarColorCounter* display =
        goal && goal->paintWarGoal ? goal->paintWarGoal->get_component<PaintWarColorCounter>()
                                   : nullptr;
    Json counts = Json::object(), labels = Json::object();
    for (const ColorCounter::Entry& entry : counter->entries) counts[entry.name] = entry.count;
    if (display) {
        const std::pair<const char*, const Ref<Text>*> shown_labels[] = {
            {"Player", &display->playerText},
            {"Bot1", &display->bot1Text},
            {"Bot2", &display->bot2Text}};
        for (const auto& [name, text] : shown_labels)
            labels[name] = *text ? Json((*text)->text) : Json();
    }
    const bool led = display && display->counterTemp >= 0 &&
                     size_t(display->counterTemp) < counter->entries.size();
    return {{"counts", counts},
            {"labels", labels},
            {"leader", led ? Json(counter->entries[size_t(display->counterTemp)].name) : Json()}};
}

Json wallet(Engine&) {
    const CurrencyManager* wallet = CurrencyManager::Instance.get();
    return wallet ? Json(wallet->TotalAmount()) : Json();
}

bool loading(Engine& engine) {
    for (const GameObject* root : engine.scene().roots())
        if (root->get_component_in_children<LoadingScreen>()) return true;
    return false;
}

// What the player sees on top, from the overlays down to the screen under them.
Json screen(Engine& engine) {
    const UIManager* ui = UIManager::Instance.get();
    if (!ui) return loading(engine) ? Json("Loading") : Json();
    if (const SkinRVManager* gifts = SkinRVManager::Instance.get();
        gifts && shown(gifts->storeScreen))
        return "Store";
    if (const AchievementManager* a = AchievementManager::Instance.get();
        a && shown(a->scrollViewContent))
        return "Achievements";
    if (const FillScreenManager* gift = FillScreenManager::Instance.get();
        gift && shown(gift->parent))
        return "Gift";
    if (const Tutorial* tutorial = Tutorial::Instance.get()) {
        if (shown(tutorial->goalTut)) return "GoalTutorial";
        if (shown(tutorial->hideTutVideo)) return "TutorialVideo";
    }
    if (shown(ui->seekModePopup)) return "SeekModePopup";
    if (shown(ui->winningScreen)) return "Winning";
    if (shown(ui->failScreen)) return "Failing";
    if (shown(ui->reviveScreen)) return "Revive";
    if (shown(ui->inGameScreen)) {
        const PlayerMode* mode = PlayerMode::Instance.get();
        return mode && mode->paintingMode ? "Painting" : "InGame";
    }
    if (shown(ui->startScreen)) return "Start";
    return nullptr;
}

Json label_text(const Ref<Text>& label) {
    return label && label->game_object().active_in_hierarchy() ? Json(label->text) : Json();
}

// The lines that tell the player what happened, each null while not shown.
Json messages(Engine&) {
    const UIManager* ui = UIManager::Instance.get();
    if (!ui) return nullptr;
    const FailScreenCause* cause =
        ui->failScreen ? ui->failScreen->get_component<FailScreenCause>() : nullptr;
    const HiderWarning* warning =
        ui->inGameScreen ? ui->inGameScreen->get_component<HiderWarning>() : nullptr;
    const auto meters = ui->inGameScreen
                            ? ui->inGameScreen->get_components_in_children<MatchMeter>()
                            : std::vector<MatchMeter*>{};
    return {{"winning", label_text(ui->winningMessage)},
            {"failTitle", cause ? label_text(cause->title) : Json()},
            {"failText", cause ? label_text(cause->text) : Json()},
            {"warning", warning ? label_text(warning->label) : Json()},
            {"match", meters.empty() ? Json() : label_text(meters.front()->label)}};
}

// The settings panel's switches, as the game applies them.
Json settings(Engine&) {
    const PlayerSettings* settings = PlayerSettings::Instance.get();
    if (!settings) return nullptr;
    return {{"sound", settings->sound_on()},
            {"music", settings->music_on()},
            {"vibration", settings->vibration_on()}};
}

// Per store type the id its shown look shows (null while no look of that type is shown), and the
// character the player hider's look shows.
Json looks(Engine& engine) {
    if (!UIManager::Instance) return nullptr;
    Json out{{"SeekerSkin", nullptr},
             {"SeekerWeapon", nullptr},
             {"RollerSkin", nullptr},
             {"character", nullptr}};
    for (const GameObject* root : engine.scene().roots()) {
        for (const SkinSelector* look : root->get_components_in_children<SkinSelector>()) {
            for (size_t i = 0; i < look->characterSkins.size(); ++i)
                if (shown(look->characterSkins[i]))
                    out[EnumNames<StoreType>::names[size_t(look->store)]] = i;
        }
        if (const auto* character = root->get_component_in_children<CharacterSelection>(true)) {
            const auto& skins = character->transform().children();
            for (size_t i = 0; i < skins.size(); ++i)
                if (skins[i]->game_object().active_self()) out["character"] = i;
        }
    }
    return out;
}

Json text_of(const Ref<Text>& label) {
    return label ? Json(label->text) : Json();
}

Json gift(Engine&) {
    const FillScreenManager* gift = FillScreenManager::Instance.get();
    if (!gift) return nullptr;
    return {{"skinId", gift->skinId},
            {"percentage", text_of(gift->percentageText)},
            {"button", text_of(gift->nextButtonText)}};
}

// Top row first: the name, the time and whether the row is highlighted; null while the board is
// not shown.
Json board(Engine&) {
    const Leaderboard* board = Leaderboard::Instance.get();
    if (!board || !board->game_object().active_in_hierarchy()) return nullptr;
    Json rows = Json::array();
    for (size_t i = 0; i < board->nameTexts.size(); ++i)
        rows.push_back(
            {{"name", text_of(board->nameTexts[i])},
             {"time", i < board->scoreTexts.size() ? text_of(board->scoreTexts[i]) : Json()},
             {"highlighted", i < board->highLight.size() && shown(board->highLight[i])}});
    return rows;
}

// The kind of the test ad on screen ("interstitial", "rewarded" or null), the two kinds'
// readiness as the game would hear it (false until the kind is created) and whether the test
// banner's strip is on the screen.
Json ads(Engine& engine) {
    const auto* services = engine.system<ExternalServices>();
    const Orvella::VantrelRuntime* package = Orvella::VantrelRuntime::Instance.get();
    if (!services || !package) return nullptr;
    const LocalAdMediation* local = services->local_mediation();
    Json showing;
    if (local && local->showing())
        showing = local->showing_kind() == FullscreenKind::rewarded ? "rewarded" : "interstitial";
    // Each rewarded offer on screen, by path: whether it is bright and takes a tap.
    Json offers = Json::object();
    for (const GameObject* root : engine.scene().roots())
        for (const RVReady* offer : root->get_components_in_children<RVReady>())
            offers[offer->game_object().path()] = offer->button && offer->button->interactable;
    // The audio logo: whether it shows and follows its interface slot; null without the ad.
    Json audio_logo;
    if (const LocalAudioLogo* logo = services->local_audio_logo(); logo && package->ads._audioLogo)
        audio_logo = {{"showing", logo->showing()}, {"linked", logo->linked()}};
    return {
        {"showing", showing},
        {"audioLogo", audio_logo},
        {"interstitialReady", package->ads._interstitial && package->ads._interstitial->IsReady()},
        {"rewardedReady", package->ads._rewarded && package->ads._rewarded->IsReady()},
        {"banner", local && local->banner_on_screen()},
        {"offers", offers}};
}

// How many events the analytics stand-in was sent, and by name the parameters of the last one
// of that name ({"Clear": {"Level": "Level 003"}, ...}).
Json analytics(Engine& engine) {
    const auto* services = engine.system<ExternalServices>();
    const LocalAnalytics* local = services ? services->local_analytics() : nullptr;
    if (!local) return nullptr;
    const auto events = local->events();
    Json last = Json::object();
    for (const ServiceEvent& event : events) {
        Json parameters = Json::object();
        for (const ServiceParameter& p : event.parameters)
            std::visit([&](const auto& value) { parameters[p.name] = value; }, p.value);
        last[event.name] = std::move(parameters);
    }
    return {{"sent", events.size()}, {"last", std::move(last)}};
}

}  // namespace

void add_game_probes(StateProbe& probes) {
    probes.add("level", level);
    probes.add("score", score);
    probes.add("stars", stars);
    probes.add("clock", clock);
    probes.add("roster", roster);
    probes.add("paint", paint);
    probes.add("wallet", wallet);
    probes.add("screen", screen);
    probes.add("messages", messages);
    probes.add("settings", settings);
    probes.add("looks", looks);
    probes.add("gift", gift);
    probes.add("board", board);
    probes.add("ads", ads);
    probes.add("analytics", analytics);
}

}  // namespace bi
