#pragma once

#include <cstdint>

// ActionUiSounds: the interface sounds the build actions play. Implemented above the actions by the subsystem
// that owns it; NullActionUiSounds is used when none is given (ActionServices' default).
class ActionUiSounds
{
public:
    virtual ~ActionUiSounds() = default;

    virtual void PlayBuildSound(uint32_t tile, uint32_t kind) = 0;
    virtual void PlayPurchaseSound(uint32_t item) = 0;
};
