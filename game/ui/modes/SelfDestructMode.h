#pragma once

#include "game/ui/modes/InterfaceMode.h"

// SelfDestructMode (mode 0): harvests an own tile by hand. Pointing at a
// tile that allows it shows the chain of one-layer tiles from its
// neighbours; a click harvests it and goes back to the move mode.
class SelfDestructMode final : public InterfaceMode
{
public:
    SelfDestructMode(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services)
        : InterfaceMode(context, table, services, kModeSelfDestruct, false)
    {
    }

protected:
    void OnEnter() override;
    int32_t OnHover(int32_t pick, TilePosition tile, bool clicked) override;
    int32_t OnFrame(int32_t pick, TilePosition tile, bool clicked) override;
    void OnLeave() override;

private:
    bool m_firstFrame = true;
    bool m_unavailable = false;
};
