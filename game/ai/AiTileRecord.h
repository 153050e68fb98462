#pragma once

#include <cstdint>

// One tile of the computer player's snapshot: thirteen 8-bit counters and flags.
// Fields activeSoldiers .. soldiersBuiltThisTurn are the eleven unit fields k = 0..10
// that GetField reads; the "active" ones are only ever set on the tiles of the
// player whose turn it is.
struct AiTileRecord
{
    uint8_t layers = 0; // 0 = the tile is gone
    uint8_t owner = 0;  // player slot: 0 neutral, else player id + 1; 0 while layers is 0
    uint8_t activeSoldiers = 0;
    uint8_t harvesterActive = 0;
    uint8_t barrackActive = 0;
    uint8_t cannonActive = 0;
    uint8_t activeShells = 0;
    uint8_t soldiers = 0;
    uint8_t harvester = 0;
    uint8_t barrack = 0;
    uint8_t cannon = 0;
    uint8_t shells = 0;
    uint8_t soldiersBuiltThisTurn = 0;

    // The unit fields by number, in record order.
    enum Field : int32_t
    {
        kActiveSoldiers = 0,
        kHarvesterActive,
        kBarrackActive,
        kCannonActive,
        kActiveShells,
        kSoldiers,
        kHarvester,
        kBarrack,
        kCannon,
        kShells,
        kSoldiersBuiltThisTurn,
        kUnitFieldCount
    };

    // Unit field k (0..10); 0 for any other k.
    uint8_t GetField(int32_t k) const;

    // A tile that fell: every field 0.
    void Clear() { *this = AiTileRecord(); }

    bool Equals(const AiTileRecord& other) const;

    // Equal in everything but the per-turn fields (the active ones and soldiers
    // built this turn).
    bool EqualsIgnoringActivity(const AiTileRecord& other) const;

    bool IsAlive() const { return layers > 0; }
};
