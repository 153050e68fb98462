#pragma once

#include <cstdint>

#include "game/actions/services/ActionUiSounds.h"

class GameContext;

// The build actions' interface sounds: purchases through the UI sounds, and
// build sounds of the tile owner's faction at the tile. Until the world view
// gives the tile model's nodes, the sound sits at the tile's anchor.
class AppActionUiSounds final : public ActionUiSounds
{
public:
    // The match whose tiles the build sounds are for; null plays no build sound.
    void SetContext(GameContext* context) { m_context = context; }

    void PlayBuildSound(uint32_t tile, uint32_t kind) override;
    void PlayPurchaseSound(uint32_t item) override;

private:
    GameContext* m_context = nullptr;
};
