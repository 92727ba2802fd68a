#pragma once
// Marks a gold pickup worth `value` coins.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class Gold : public bi::Component {
public:
    int value = 1;

    static void reflect(bi::TypeBuilder<Gold>& t);
};
