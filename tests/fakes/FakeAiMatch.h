/*
 * Implements the computer player's match view over plain vectors, so tests can build a board of
 * any size and read it back through the same calls the planner makes. Tiles and names live in two
 * parallel vectors stored column by column, and every accessor turns (column, row) into column *
 * height + row. Tests change tiles through Tile and SetName and set the public match fields
 * directly, which the overridden getters return. HasNeighbour decides whether a direction stays on
 * the board and GetNeighbour computes the cell, so the two must agree and callers ask the first
 * before the second.
 */
#pragma once

#include "Core/String.h"
#include "game/ai/AiMatchView.h"

#include <cstdio>
#include <vector>

// A board and match of plain values behind the computer player's match view. Tiles
// are named "tile_NNN" with NNN = linear index + 1 (so graph index = board index)
// unless a test renames them; every tile starts present with three layers and no
// owner. The hex layout is the board's: odd columns sit half a row lower.
class FakeAiMatch : public AiMatchView
{
public:
    FakeAiMatch(uint32_t width, uint32_t height) : m_width(width), m_height(height)
    {
        // The width is cast to size_t before multiplying, so width * height cannot overflow 32
        // bits before the resize.
        m_tiles.resize(static_cast<size_t>(width) * height);
        m_names.resize(m_tiles.size());
        for (uint32_t i = 0; i < m_tiles.size(); ++i)
        {
            char name[32];
            // %03u pads to three digits, so index 0 gives "tile_001"; boards above 999 tiles get
            // wider names, which still fit the 32-byte buffer.
            std::snprintf(name, sizeof(name), "tile_%03u", i + 1);
            m_names[i] = String(name);
            m_tiles[i].index = i;
            m_tiles[i].layers = 3;
        }
    }

    // Column-major: on a 3 by 2 board, column 1 row 0 is index 2, named "tile_003". A reference is
    // returned so tests can edit the tile in place, unlike GetTile, which returns a copy.
    AiMatchTile& Tile(uint32_t column, uint32_t row) { return m_tiles[column * m_height + row]; }
    void SetName(uint32_t column, uint32_t row, const char* name)
    {
        m_names[column * m_height + row] = String(name);
    }

    std::vector<AiMatchPlayer> players;
    uint64_t seed = 0;
    float gameTime = 0.0f;
    int32_t round = 0;
    uint32_t currentPlayer = 0;

    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    String GetTileName(uint32_t column, uint32_t row) const override
    {
        return m_names[column * m_height + row];
    }
    AiMatchTile GetTile(uint32_t column, uint32_t row) const override
    {
        return m_tiles[column * m_height + row];
    }

    // Direction 0 is row - 1 and 3 is row + 1; 1 and 2 lead to the next column, 4 and 5 to the
    // previous one. An odd column sits half a row lower, so its sides 1 and 5 share its row and 2
    // and 4 are one row further. In an even column, 1 and 5 are one row less and 2 and 4 share the
    // row. That is why the row edge checked for each side flips with the column's parity.
    bool HasNeighbour(uint32_t c, uint32_t r, uint32_t direction) const override
    {
        const bool odd = (c & 1u) != 0;
        switch (direction)
        {
        case 0:
            return r > 0;
        case 1:
            return c != m_width - 1 && (odd || r != 0);
        case 2:
            return c != m_width - 1 && (!odd || r != m_height - 1);
        case 3:
            return r < m_height - 1;
        case 4:
            return c != 0 && (!odd || r != m_height - 1);
        case 5:
            return c != 0 && (odd || r != 0);
        default:
            return false;
        }
    }

    // Assumes HasNeighbour is true for the same arguments; off the board the unsigned results
    // wrap. Example: odd column 1, row 2, direction 5 gives column 0, row 2; even column 2, row 2,
    // direction 1 gives column 3, row 1.
    void GetNeighbour(uint32_t c, uint32_t r, uint32_t direction, uint32_t& nc, uint32_t& nr) const override
    {
        const uint32_t p = c & 1u;
        static const int kColumn[6] = {0, 1, 1, 0, -1, -1};
        // A -1 offset cast to uint32_t and added wraps by unsigned arithmetic to c - 1.
        nc = c + static_cast<uint32_t>(kColumn[direction]);
        switch (direction)
        {
        case 0:
            nr = r - 1;
            break;
        case 1:
        case 5:
            nr = r - 1 + p;
            break;
        case 2:
        case 4:
            nr = r + p;
            break;
        default:
            nr = r + 1;
            break;
        }
    }

    uint64_t GetSeed() const override { return seed; }
    float GetGameTime() const override { return gameTime; }
    int32_t GetRound() const override { return round; }
    uint32_t GetCurrentPlayer() const override { return currentPlayer; }
    uint32_t GetPlayerCount() const override { return static_cast<uint32_t>(players.size()); }
    // order indexes players without a check, so tests fill players before the planner asks for
    // that many.
    AiMatchPlayer GetPlayer(uint32_t order) const override { return players[order]; }

private:
    uint32_t m_width;
    uint32_t m_height;
    std::vector<AiMatchTile> m_tiles;
    std::vector<String> m_names;
};
