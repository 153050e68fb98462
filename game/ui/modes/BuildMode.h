#pragma once

#include "game/ui/modes/InterfaceMode.h"

class Player;
class Tile;

// BuildMode: spends credits on a tile the player owns. The placing modes
// (harvester 1, cannon 3, barracks 5) build with one click; the counting
// modes (soldiers 4 on a barracks tile, shells 2 in a cannon) first propose
// a count when the pointer reaches a tile, which the wheel, the amount keys
// and the digits change, and build that many on a click. One build ends the
// mode. The chosen count lives in the player, written by the count
// commands' actions.
class BuildMode final : public InterfaceMode
{
public:
    static constexpr int32_t kModeHarvester = 1;
    static constexpr int32_t kModeShells = 2;
    static constexpr int32_t kModeCannon = 3;
    static constexpr int32_t kModeSoldiers = 4;
    static constexpr int32_t kModeBarracks = 5;

    // modeId: one of the five above (it is also the tile action kind).
    BuildMode(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services,
              int32_t modeId);

protected:
    void OnEnter() override;
    int32_t OnHover(int32_t pick, TilePosition tile, bool clicked) override;
    int32_t OnFrame(int32_t pick, TilePosition tile, bool clicked) override;
    void OnLeave() override;

private:
    bool IsCounting() const { return GetModeId() == kModeSoldiers || GetModeId() == kModeShells; }
    int32_t BuildStep(int32_t pick, Tile* tile, bool clicked);
    bool CountInput(const Tile& focus);
    void Submit(uint32_t tileIndex);
    uint32_t GetCount() const;
    uint32_t MaxCount(const Tile& tile) const;
    void SubmitCount(uint32_t count, bool single, bool sound);
    void HideIndicators();

    bool m_firstFrame = true;
    bool m_unavailable = false;
    int32_t m_hoverRange = 0;
    bool m_twoDigitEntry = false;
    uint32_t m_firstDigit = 0;
};
