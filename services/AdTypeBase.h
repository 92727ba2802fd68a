#pragma once
// The base of every ad kind the ads manager creates.

#include "platform/core/Ref.h"

namespace Orvella {

class AdTypeBase : public bi::Trackable {
public:
    ~AdTypeBase() override = default;
    virtual bool IsReady() const = 0;
    virtual bool Show() = 0;
    // Lets go of the services: no further load starts.
    virtual void Dispose() = 0;
};

}  // namespace Orvella
