#pragma once
// The parent of a level's gold pickups; counts its children when created.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class Coins : public bi::Component {
public:
    int coinsCount = 0;

    void on_created() override;

    static void reflect(bi::TypeBuilder<Coins>& t);
};
