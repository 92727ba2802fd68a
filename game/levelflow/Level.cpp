// A level object's settings. When the object first becomes active it hands its paint colours
// to its buckets (and shows them); when play begins it may move the player roster to the
// level's spawn point.

#include "game/levelflow/Level.h"

#include "game/hiding/ColorChanger.h"
#include "game/levelflow/Coins.h"
#include "game/levelflow/PlayerManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture2D.h"

bi::Color Level::GetPrimaryColor() const {
    if (colors.size() < 2) {
        engine().log().warning("Level '" + game_object().path() +
                               "': no primary colour, the level has " +
                               std::to_string(colors.size()) + " colours (needs 2)");
        return bi::colors::white;
    }
    return colors[1];
}

void Level::on_created() {
    for (size_t i = 0; i < colors.size(); ++i) {
        ColorChanger* bucket = i < colorChangers.size() ? colorChangers[i].get() : nullptr;
        if (!bucket) {
            engine().log().warning("Level '" + game_object().path() + "': colour " +
                                   std::to_string(i) + " has no paint bucket in colorChangers");
            continue;
        }
        bucket->game_object().set_active(true);
        bucket->color = colors[i];
    }
}

void Level::on_play_begins() {
    if (overridePlayerSpawn && PlayerManager::Instance)
        PlayerManager::Instance->transform().set_position(playerPosition);
}

void Level::reflect(bi::TypeBuilder<Level>& t) {
    t.field("colors", &Level::colors);
    t.field("singleColorMask", &Level::singleColorMask);
    t.field("colorChangers", &Level::colorChangers);
    t.field("coins", &Level::coins);
    t.field("timer", &Level::timer);
    t.field("overridePlayerSpawn", &Level::overridePlayerSpawn);
    t.field("playerPosition", &Level::playerPosition);
    t.field("targetCoins", &Level::targetCoins);
    t.field("gameMode", &Level::gameMode);
}
