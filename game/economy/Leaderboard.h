#pragma once
// The end screen's five-row board: four made-up rows with built-in handles and random times
// (40 to 58 s), and the player's own row, "You", highlighted in yellow with the seconds the level
// took. Ranked by time, fastest first. Not shown in the hide tutorial, paint wars and bonus
// levels. Built whenever the board is shown.

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bi {
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

struct LeaderboardData {
    std::string name;
    int score = 0;  // seconds
};

class Leaderboard : public bi::Component {
public:
    static inline bi::Ref<Leaderboard> Instance;
    static constexpr const char* player_name = "You";

    std::vector<std::string> names;
    std::vector<bi::Ref<bi::Text>> nameTexts;
    std::vector<bi::Ref<bi::Text>> scoreTexts;
    std::vector<bi::Ref<bi::GameObject>> highLight;
    std::vector<LeaderboardData> data;
    int playerCoinCount = 0;  // the player's result: whole seconds of the level

    Leaderboard();

    void UpdateLeaderboard();
    void GetPlayerCoinCount();

    void on_created() override;
    void on_enabled() override;

    static void reflect(bi::TypeBuilder<Leaderboard>& t);

private:
    std::vector<bi::Color> nameColors_;  // the labels' own colours, restored at each build
};
