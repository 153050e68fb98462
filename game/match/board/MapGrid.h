#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/match/board/HexDirection.h"
#include "game/match/board/Tile.h"
#include "game/match/board/TilePosition.h"
#include "game/match/board/TileRegion.h"

class LevelRecordInterface;

// MapGrid: the logical board of one match, width x height hex tiles.
//
// Tiles are stored column-major: the tile at (column c, row r) has the linear
// index c x height + r. Hexes are flat-topped in columns; odd columns sit half a
// row lower (towards higher rows) than even ones. Every entry holds a tile for
// the grid's whole life; a tile that leaves the game takes the state gone.
//
// Indices, positions and directions often come from outside the match model
// (event payloads, peers, level data, the computer player's node table), so
// every lookup checks its argument: an index off the board gives null (or
// kNoTileIndex) instead of a read outside the board.
class MapGrid
{
public:
    static constexpr uint32_t kNoTileIndex = 0xFFFFFFFFu;

    // width x height tiles, all gone, indexed column by column from 0; the level
    // map is kept, not owned.
    MapGrid(uint32_t width, uint32_t height, LevelRecordInterface* levelMap);

    MapGrid(const MapGrid&) = delete;
    MapGrid& operator=(const MapGrid&) = delete;

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    LevelRecordInterface* GetLevelMap() const { return m_levelMap; }
    uint32_t GetTileCount() const { return static_cast<uint32_t>(m_tiles.Size()); }

    bool Contains(TilePosition position) const
    {
        return position.column < m_width && position.row < m_height;
    }
    bool IsValidIndex(uint32_t index) const { return index < m_tiles.Size(); }

    // The tile at a linear index; null when the index is off the board.
    Tile* TileByIndex(uint32_t index) const;

    // The tile at a position; null when the position is off the board.
    // TileAtPosition is the same lookup under its second name.
    Tile* TileAt(TilePosition position) const;
    Tile* TileAtPosition(TilePosition position) const { return TileAt(position); }

    // Whether tile has a neighbour in direction on this board; false for a null
    // tile, a tile of another board and a direction above 5.
    bool HasNeighbour(const Tile* tile, uint32_t direction) const;

    // The neighbour of tile in direction, found from the tile's linear index;
    // null whenever HasNeighbour is false for the same arguments.
    Tile* GetNeighbour(const Tile* tile, uint32_t direction) const;

    // The number of tiles in the present state (neither gone nor collapsing).
    uint32_t CountPresentTiles() const;

    // The connected regions of a player's present, owned tiles. Regions come in
    // decreasing order of their highest tile index; within one, tiles appear in
    // the order a depth-first fill (last pushed first) reached them.
    OwnerPtr<TileRegionList> OwnedRegions(int32_t playerIndex) const;

    // Takes ownership of the computer player's node -> tile index table,
    // freeing the previous one.
    void SetNodeTileIndices(OwnerPtr<Vector<uint32_t>> table);

    // The tile index of a node; kNoTileIndex when no table is set, the node
    // lies beyond it or the stored index is off the board.
    uint32_t GetNodeTileIndex(uint32_t node) const;

private:
    // Whether tile is this grid's own tile (its index points back to it).
    bool IsOwnTile(const Tile* tile) const;

    uint32_t m_width;
    uint32_t m_height;
    LevelRecordInterface* m_levelMap;
    Vector<SharedPtr<Tile>> m_tiles;
    OwnerPtr<Vector<uint32_t>> m_nodeTileIndices;
};
