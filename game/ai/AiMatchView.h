#pragma once

#include "Core/String.h"

#include <cstdint>

// What the computer player reads of one board tile, as the match keeps it.
struct AiMatchTile
{
    uint32_t index = 0; // board tile id: column x height + row
    uint32_t layers = 0;
    bool owned = false;
    uint32_t owner = 0; // player index, meaningful while owned
    uint32_t totalSoldiers = 0;
    uint32_t activeSoldiers = 0;
    uint32_t soldiersBuiltThisTurn = 0;
    bool hasHarvester = false;
    bool harvesterActive = false;
    bool hasBarrack = false;
    bool barrackActive = false;
    bool hasCannon = false;
    bool cannonActive = false; // meaningful while hasCannon
    uint32_t totalShells = 0;  // meaningful while hasCannon
    uint32_t activeShells = 0; // meaningful while hasCannon
};

// What the computer player reads of one player.
struct AiMatchPlayer
{
    uint32_t id = 0;
    int32_t credits = 0;
    int32_t taxisAvailable = 0;
    int32_t taxis = 0;
    int32_t aiDifficulty = 2;
};

// The read-only view of a running match that the board graph is built from and the
// snapshot is exported from. The match model implements it; the computer player
// never holds on to it.
class AiMatchView
{
public:
    virtual ~AiMatchView() = default;

    // Board: columns and rows; tiles are addressed by (column, row).
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    // The tile's level name, ending in its three-digit number.
    virtual String GetTileName(uint32_t column, uint32_t row) const = 0;
    virtual AiMatchTile GetTile(uint32_t column, uint32_t row) const = 0;
    // Whether the board has a position in direction 0..5 (N, NE, SE, S, SW, NW) of
    // the tile, whatever the state of the tiles; and which position that is.
    virtual bool HasNeighbour(uint32_t column, uint32_t row, uint32_t direction) const = 0;
    virtual void GetNeighbour(uint32_t column, uint32_t row, uint32_t direction, uint32_t& neighbourColumn,
                              uint32_t& neighbourRow) const = 0;

    // Match values.
    virtual uint64_t GetSeed() const = 0;
    virtual float GetGameTime() const = 0;
    virtual int32_t GetRound() const = 0;
    virtual uint32_t GetCurrentPlayer() const = 0;
    // The players in player-id order.
    virtual uint32_t GetPlayerCount() const = 0;
    virtual AiMatchPlayer GetPlayer(uint32_t order) const = 0;
};
