/*
 * Counts the children once, at creation, so coinsCount does not follow later changes to them.
 */
#include "game/levelflow/Coins.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

void Coins::on_created() {
    coinsCount = int(transform().child_count());
}

void Coins::reflect(bi::TypeBuilder<Coins>& t) {
    t.field("coinsCount", &Coins::coinsCount);
}
