/*
 * Builds the fixed tile array of a hex board and answers lookups on it by index, by position and
 * by direction. Every query checks its input against the board first: HasNeighbour gates
 * GetNeighbour, whose column-major index arithmetic ends in TileByIndex, which bounds-checks
 * again. OwnedRegions combines a scan of all tiles with GetNeighbour to split a player's present
 * tiles into connected groups. The node table is an owned side lookup from node number to tile
 * index.
 */
#include "game/match/board/MapGrid.h"

MapGrid::MapGrid(uint32_t width, uint32_t height, LevelRecordInterface* levelMap)
    : m_width(width), m_height(height), m_levelMap(levelMap)
{
    // The product is taken in 64 bits so that two large 32-bit sizes cannot wrap before the
    // reservation.
    const uint64_t count = static_cast<uint64_t>(width) * height;
    m_tiles.Reserve(static_cast<size_t>(count));
    uint32_t index = 0;
    // Columns outer and rows inner, so the running index equals column x height + row, the layout
    // TileAt and GetNeighbour rely on; with height 4, (2, 1) gets index 9.
    for (uint32_t column = 0; column < width; ++column)
    {
        for (uint32_t row = 0; row < height; ++row)
        {
            m_tiles.PushBack(SharedPtr<Tile>(new Tile(index, TilePosition{column, row}, kTileStateGone)));
            ++index;
        }
    }
}

Tile* MapGrid::TileByIndex(uint32_t index) const
{
    if (!IsValidIndex(index))
        return nullptr;
    return m_tiles[index].Get();
}

Tile* MapGrid::TileAt(TilePosition position) const
{
    if (!Contains(position))
        return nullptr;
    // The multiplication is done in size_t so that a large column times the height does not wrap
    // in 32 bits.
    return m_tiles[static_cast<size_t>(position.column) * m_height + position.row].Get();
}

bool MapGrid::IsOwnTile(const Tile* tile) const
{
    // Comparing the stored pointer rejects a tile from another grid whose index happens to be in
    // range here.
    return tile != nullptr && IsValidIndex(tile->GetIndex()) && m_tiles[tile->GetIndex()].Get() == tile;
}

bool MapGrid::HasNeighbour(const Tile* tile, uint32_t direction) const
{
    if (direction >= kHexDirectionCount || !IsOwnTile(tile))
        return false;
    const TilePosition position = tile->GetPosition();
    const uint32_t column = position.column;
    const uint32_t row = position.row;
    // Odd columns sit half a row lower, so an odd column's diagonal neighbours share its row or
    // lie one row below, and an even column's share its row or lie one row above; only the shifted
    // cases need the top or bottom test.
    const bool odd = (column % 2) != 0;
    const bool firstColumn = column == 0;
    const bool lastColumn = column == m_width - 1;
    const bool topRow = row == 0;
    const bool bottomRow = row == m_height - 1;
    switch (direction)
    {
    case kHexNorth:
        return !topRow;
    case kHexNorthEast:
        return !lastColumn && (odd || !topRow);
    case kHexSouthEast:
        return !lastColumn && (!odd || !bottomRow);
    case kHexSouth:
        return !bottomRow;
    case kHexSouthWest:
        return !firstColumn && (!odd || !bottomRow);
    default: // kHexNorthWest
        return !firstColumn && (odd || !topRow);
    }
}

Tile* MapGrid::GetNeighbour(const Tile* tile, uint32_t direction) const
{
    // The index arithmetic below lands on a wrong tile at the edges: with height 4, tile 8 (column
    // 2, row 0) going north would give 7, the bottom of column 1, so HasNeighbour must reject such
    // cases first.
    if (!HasNeighbour(tile, direction))
        return nullptr;
    // From the linear index alone: e is 1 on even columns, 0 on odd ones.
    const uint32_t i = tile->GetIndex();
    const uint32_t h = m_height;
    // i / h is the column; index 9 with height 4 is column 2, even, so e is 1 and north-east is 9
    // + 4 - 1 = 12, which is column 3, row 0.
    const uint32_t e = ((i / h) % 2 == 0) ? 1u : 0u;
    uint32_t neighbour = 0;
    switch (direction)
    {
    case kHexNorth:
        neighbour = i - 1;
        break;
    case kHexNorthEast:
        neighbour = i + h - e;
        break;
    case kHexSouthEast:
        neighbour = i + h - e + 1;
        break;
    case kHexSouth:
        neighbour = i + 1;
        break;
    case kHexSouthWest:
        neighbour = i - h - e + 1;
        break;
    default: // kHexNorthWest
        neighbour = i - h - e;
        break;
    }
    // TileByIndex bounds-checks once more, giving null rather than an out-of-range read.
    return TileByIndex(neighbour);
}

uint32_t MapGrid::CountPresentTiles() const
{
    uint32_t count = 0;
    for (const SharedPtr<Tile>& tile : m_tiles)
    {
        if (tile->GetState() == kTileStatePresent)
            ++count;
    }
    return count;
}

OwnerPtr<TileRegionList> MapGrid::OwnedRegions(int32_t playerIndex) const
{
    Vector<Tile*> candidates;
    for (const SharedPtr<Tile>& tile : m_tiles)
    {
        // Only present tiles count, so a gone or collapsing tile breaks a region even while it is
        // still owned.
        if (tile->IsOwned() && tile->GetOwner() == playerIndex && tile->GetState() == kTileStatePresent)
            candidates.PushBack(tile.Get());
    }

    // A player with no present owned tiles gets an empty list.
    OwnerPtr<TileRegionList> regions(new TileRegionList());
    while (!candidates.IsEmpty())
    {
        TileRegion region;
        Vector<Tile*> stack;
        // Candidates were collected in index order, so taking the back always seeds the next
        // region with the highest remaining index.
        stack.PushBack(candidates.Back());
        candidates.PopBack();
        while (!stack.IsEmpty())
        {
            Tile* tile = stack.Back();
            stack.PopBack();
            region.PushBack(tile);
            for (uint32_t direction = 0; direction < kHexDirectionCount; ++direction)
            {
                Tile* neighbour = GetNeighbour(tile, direction);
                if (neighbour == nullptr)
                    continue;
                // Erasing a neighbour from the candidates before pushing it means each tile is
                // pushed once and joins exactly one region; the linear search makes the fill
                // quadratic in the number of candidates.
                for (size_t k = 0; k < candidates.Size(); ++k)
                {
                    if (candidates[k] == neighbour)
                    {
                        candidates.EraseAt(k);
                        stack.PushBack(neighbour);
                        break;
                    }
                }
            }
        }
        regions->PushBack(region);
    }
    return regions;
}

void MapGrid::SetNodeTileIndices(OwnerPtr<Vector<uint32_t>> table)
{
    // The cast to an rvalue moves ownership of the table into the grid.
    m_nodeTileIndices = static_cast<OwnerPtr<Vector<uint32_t>>&&>(table);
}

uint32_t MapGrid::GetNodeTileIndex(uint32_t node) const
{
    if (!m_nodeTileIndices || node >= m_nodeTileIndices->Size())
        return kNoTileIndex;
    const uint32_t index = (*m_nodeTileIndices)[node];
    // The table comes from outside the grid, so a stored index is checked against the board too.
    return IsValidIndex(index) ? index : kNoTileIndex;
}
