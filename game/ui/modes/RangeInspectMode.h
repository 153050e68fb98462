#pragma once

#include "game/ui/modes/InterfaceMode.h"

// RangeInspectMode (mode 9): shows the range of the tile under the pointer;
// its key, the right button or cancel go back to the mode it came from.
class RangeInspectMode final : public InterfaceMode
{
public:
    RangeInspectMode(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services)
        : InterfaceMode(context, table, services, kModeRangeInspect, false)
    {
    }

protected:
    void OnEnter() override {}
    int32_t OnHover(int32_t pick, TilePosition tile, bool clicked) override;
    int32_t OnFrame(int32_t pick, TilePosition tile, bool clicked) override;
    void OnLeave() override { CancelShownRange(); }
};
