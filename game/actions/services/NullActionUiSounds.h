#pragma once

#include "game/actions/services/ActionUiSounds.h"

// The build actions' interface sounds while none are given (ActionServices'
// default): does nothing.
class NullActionUiSounds final : public ActionUiSounds
{
public:
    void PlayBuildSound(uint32_t, uint32_t) override {}
    void PlayPurchaseSound(uint32_t) override {}
};
