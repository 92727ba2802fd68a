#pragma once
// An interface control's scene load by number.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class LoadSceneAction : public bi::Component {
public:
    int scene = 0;

    void LoadScene();

    static void reflect(bi::TypeBuilder<LoadSceneAction>& t);
};
