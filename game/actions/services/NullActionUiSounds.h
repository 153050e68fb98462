#pragma once

#include "game/actions/services/ActionUiSounds.h"

// Does nothing.
class NullActionUiSounds final : public ActionUiSounds
{
public:
    void PlayBuildSound(uint32_t, uint32_t) override {}
    void PlayPurchaseSound(uint32_t) override {}
};
