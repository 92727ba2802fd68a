#pragma once
// One level object's settings: its kind, clock length, paint colours and buckets, single-colour
// mask, coin group and an optional spawn point for the player roster.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/levelflow/GameMode.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bi {
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace bi
class ColorChanger;
class Coins;

class Level : public bi::Component {
public:
    std::vector<bi::Color> colors;
    std::shared_ptr<bi::Texture2D> singleColorMask;
    std::vector<bi::Ref<ColorChanger>> colorChangers;
    bi::Ref<Coins> coins;  // may be empty
    static constexpr float default_timer = 60;
    float timer = default_timer;
    bool overridePlayerSpawn = false;
    glm::vec3 playerPosition{0};
    int targetCoins = 30;
    GameMode gameMode = GameMode::HideAndSeek;

    const bi::Ref<Coins>& GetCoins() const { return coins; }
    float GetLevelTimer() const { return timer; }
    // The second colour; white (with one logged line) when the level has fewer than two.
    bi::Color GetPrimaryColor() const;
    const std::shared_ptr<bi::Texture2D>& SingleColorMask() const { return singleColorMask; }
    const std::shared_ptr<bi::Texture2D>& GetSingleColorMask() const { return singleColorMask; }

    void on_created() override;
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<Level>& t);
};
