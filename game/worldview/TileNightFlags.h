#pragma once

#include "Core/Vector.h"
#include "game/worldview/NightLights.h"

#include <cstdint>

class GameContext;

// The night flags of the board's tiles by tile index, kept here until the
// tiles' visuals carry their own, with presence read from the match's board.
class TileNightFlags final : public NightLightTiles
{
public:
    // context must outlive the object.
    explicit TileNightFlags(GameContext& context) : m_context(context) {}

    bool IsTilePresent(uint32_t tile) const override;
    bool IsNightOn(EmissiveList list, uint32_t tile) const override;
    void SetNight(EmissiveList list, uint32_t tile, bool on) override;

private:
    GameContext& m_context;
    // One byte per tile and list: bit n for list n.
    Vector<uint8_t> m_flags;
};
