#include "game/match/board/MapGrid.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Where the neighbour of (column, row) lies, worked out from the board's
// column/row geometry alone: odd columns sit half a row lower, so their
// sideways neighbours are one row further down than an even column's.
bool ExpectedNeighbour(uint32_t width, uint32_t height, TilePosition position, uint32_t direction,
                       TilePosition& out)
{
    const int64_t c = position.column;
    const int64_t r = position.row;
    const int64_t p = c % 2;
    int64_t nc = c;
    int64_t nr = r;
    switch (direction)
    {
    case 0:
        nr = r - 1;
        break;
    case 1:
        nc = c + 1;
        nr = r - 1 + p;
        break;
    case 2:
        nc = c + 1;
        nr = r + p;
        break;
    case 3:
        nr = r + 1;
        break;
    case 4:
        nc = c - 1;
        nr = r + p;
        break;
    case 5:
        nc = c - 1;
        nr = r - 1 + p;
        break;
    default:
        return false;
    }
    if (nc < 0 || nr < 0 || nc >= width || nr >= height)
        return false;
    out = TilePosition{static_cast<uint32_t>(nc), static_cast<uint32_t>(nr)};
    return true;
}

std::vector<uint32_t> Indices(const TileRegion& region)
{
    std::vector<uint32_t> indices;
    for (Tile* tile : region)
        indices.push_back(tile->GetIndex());
    return indices;
}

void Own(MapGrid& grid, uint32_t index, int32_t player, TileState state = kTileStatePresent)
{
    Tile* tile = grid.TileByIndex(index);
    tile->SetState(state);
    tile->SetLayers(2);
    tile->SetOwner(player);
}
} // namespace

TEST(MapGrid, TilesAreColumnMajorAndStartGone)
{
    MapGrid grid(3, 4, nullptr);
    ASSERT_EQ(grid.GetTileCount(), 12u);
    for (uint32_t index = 0; index < 12; ++index)
    {
        Tile* tile = grid.TileByIndex(index);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetIndex(), index);
        EXPECT_EQ(tile->GetPosition(), (TilePosition{index / 4, index % 4}));
        EXPECT_EQ(grid.TileAt(tile->GetPosition()), tile);
        EXPECT_EQ(grid.TileAtPosition(tile->GetPosition()), tile);
        EXPECT_EQ(tile->GetState(), kTileStateGone);
    }
    EXPECT_EQ(grid.CountPresentTiles(), 0u);
}

// Ids from events, peers and level data reach the board through these lookups;
// anything off the board is answered with null, never read.
TEST(MapGrid, LookupsOffTheBoardGiveNull)
{
    MapGrid grid(3, 4, nullptr);
    EXPECT_FALSE(grid.IsValidIndex(12));
    EXPECT_EQ(grid.TileByIndex(12), nullptr);
    EXPECT_EQ(grid.TileByIndex(0xFFFFFFFFu), nullptr);
    EXPECT_FALSE(grid.Contains({3, 0}));
    EXPECT_FALSE(grid.Contains({0, 4}));
    EXPECT_EQ(grid.TileAt({3, 0}), nullptr);
    EXPECT_EQ(grid.TileAt({0, 4}), nullptr);
    // A row past the bottom whose linear index would still land on the board.
    EXPECT_EQ(grid.TileAt({0, 7}), nullptr);

    Tile stranger(5, TilePosition{1, 1}, kTileStatePresent);
    EXPECT_FALSE(grid.HasNeighbour(&stranger, 0));
    EXPECT_EQ(grid.GetNeighbour(&stranger, 0), nullptr);
    EXPECT_FALSE(grid.HasNeighbour(nullptr, 0));
    EXPECT_EQ(grid.GetNeighbour(nullptr, 0), nullptr);

    MapGrid empty(0, 0, nullptr);
    EXPECT_EQ(empty.TileByIndex(0), nullptr);
    EXPECT_EQ(empty.TileAt({0, 0}), nullptr);
    EXPECT_EQ(empty.CountPresentTiles(), 0u);
    EXPECT_TRUE(empty.OwnedRegions(0)->IsEmpty());
}

// Every tile and direction of boards with odd and even widths and heights,
// single rows and single columns: the index formula agrees with the geometry,
// and a neighbour exists exactly when the geometry puts it on the board.
TEST(MapGrid, NeighbourTableMatchesGeometryAtEveryBorder)
{
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {3, 3}, {4, 5}, {5, 4},
                                                   {6, 1}, {1, 6}, {2, 2}, {11, 11}};
    for (const auto& [width, height] : sizes)
    {
        MapGrid grid(width, height, nullptr);
        for (uint32_t index = 0; index < grid.GetTileCount(); ++index)
        {
            Tile* tile = grid.TileByIndex(index);
            for (uint32_t direction = 0; direction < 8; ++direction)
            {
                TilePosition expected;
                const bool exists =
                    ExpectedNeighbour(width, height, tile->GetPosition(), direction, expected);
                SCOPED_TRACE(testing::Message()
                             << width << "x" << height << " tile " << index << " dir " << direction);
                ASSERT_EQ(grid.HasNeighbour(tile, direction), exists);
                Tile* neighbour = grid.GetNeighbour(tile, direction);
                if (exists)
                {
                    ASSERT_NE(neighbour, nullptr);
                    EXPECT_EQ(neighbour->GetPosition(), expected);
                }
                else
                {
                    EXPECT_EQ(neighbour, nullptr);
                }
            }
        }
    }
}

TEST(MapGrid, NamedNeighboursOnSmallBoards)
{
    MapGrid grid(3, 3, nullptr);
    auto neighbours = [&](TilePosition position)
    {
        std::vector<std::pair<uint32_t, TilePosition>> found;
        Tile* tile = grid.TileAt(position);
        for (uint32_t direction = 0; direction < 6; ++direction)
        {
            if (grid.HasNeighbour(tile, direction))
                found.push_back({direction, grid.GetNeighbour(tile, direction)->GetPosition()});
        }
        return found;
    };
    using Found = std::vector<std::pair<uint32_t, TilePosition>>;
    EXPECT_EQ(neighbours({0, 0}), (Found{{kHexSouthEast, {1, 0}}, {kHexSouth, {0, 1}}}));
    EXPECT_EQ(neighbours({1, 0}), (Found{{kHexNorthEast, {2, 0}},
                                         {kHexSouthEast, {2, 1}},
                                         {kHexSouth, {1, 1}},
                                         {kHexSouthWest, {0, 1}},
                                         {kHexNorthWest, {0, 0}}}));
    EXPECT_EQ(neighbours({1, 2}),
              (Found{{kHexNorth, {1, 1}}, {kHexNorthEast, {2, 2}}, {kHexNorthWest, {0, 2}}}));

    // One row: even columns reach sideways through SE/SW, odd ones through NE/NW.
    MapGrid row(4, 1, nullptr);
    EXPECT_FALSE(row.HasNeighbour(row.TileByIndex(0), kHexNorthEast));
    EXPECT_EQ(row.GetNeighbour(row.TileByIndex(0), kHexSouthEast), row.TileByIndex(1));
    EXPECT_FALSE(row.HasNeighbour(row.TileByIndex(1), kHexSouthEast));
    EXPECT_EQ(row.GetNeighbour(row.TileByIndex(1), kHexNorthEast), row.TileByIndex(2));
    EXPECT_EQ(row.GetNeighbour(row.TileByIndex(1), kHexNorthWest), row.TileByIndex(0));
}

TEST(MapGrid, CountPresentTilesSkipsGoneAndCollapsing)
{
    MapGrid grid(2, 3, nullptr);
    grid.TileByIndex(0)->SetState(kTileStatePresent);
    grid.TileByIndex(1)->SetState(kTileStatePresent);
    grid.TileByIndex(4)->SetState(kTileStatePresent);
    grid.TileByIndex(4)->MarkCollapsing();
    EXPECT_EQ(grid.CountPresentTiles(), 2u);
}

TEST(MapGrid, OwnedRegionsFindsTwoIslandsInOrder)
{
    // 3 wide, 4 high: tiles 3 (0,3), 5 (1,1) and 9 (2,1); 5 is the SW neighbour of 9.
    MapGrid grid(3, 4, nullptr);
    Own(grid, 3, 1);
    Own(grid, 5, 1);
    Own(grid, 9, 1);
    Own(grid, 6, 0); // another player's tile next to 5
    OwnerPtr<TileRegionList> regions = grid.OwnedRegions(1);
    ASSERT_EQ(regions->Size(), 2u);
    EXPECT_EQ(Indices((*regions)[0]), (std::vector<uint32_t>{9, 5}));
    EXPECT_EQ(Indices((*regions)[1]), (std::vector<uint32_t>{3}));
    EXPECT_EQ(grid.OwnedRegions(0)->Size(), 1u);
    EXPECT_TRUE(grid.OwnedRegions(2)->IsEmpty());
}

TEST(MapGrid, OwnedRegionsSplitAtForeignCollapsingOrGoneTiles)
{
    // A column of five tiles: 0 1 2 3 4, the player owns 0, 2 and 4.
    MapGrid grid(1, 5, nullptr);
    Own(grid, 0, 2);
    Own(grid, 1, 3); // another player
    Own(grid, 2, 2);
    Own(grid, 3, 2, kTileStateCollapsing); // own, but collapsing
    Own(grid, 4, 2);
    OwnerPtr<TileRegionList> regions = grid.OwnedRegions(2);
    ASSERT_EQ(regions->Size(), 3u);
    EXPECT_EQ(Indices((*regions)[0]), (std::vector<uint32_t>{4}));
    EXPECT_EQ(Indices((*regions)[1]), (std::vector<uint32_t>{2}));
    EXPECT_EQ(Indices((*regions)[2]), (std::vector<uint32_t>{0}));

    // Once the middle tiles are the player's and present, it is one region.
    grid.TileByIndex(1)->SetOwner(2);
    grid.TileByIndex(3)->SetState(kTileStatePresent);
    regions = grid.OwnedRegions(2);
    ASSERT_EQ(regions->Size(), 1u);
    EXPECT_EQ((*regions)[0].Size(), 5u);

    // All collapsing: no region at all.
    for (uint32_t index = 0; index < 5; ++index)
        grid.TileByIndex(index)->MarkCollapsing();
    EXPECT_TRUE(grid.OwnedRegions(2)->IsEmpty());
}

TEST(MapGrid, NodeTableIsCheckedAndReplaced)
{
    MapGrid grid(2, 2, nullptr);
    EXPECT_EQ(grid.GetNodeTileIndex(0), MapGrid::kNoTileIndex);

    OwnerPtr<Vector<uint32_t>> table(new Vector<uint32_t>());
    table->PushBack(3);
    table->PushBack(0);
    table->PushBack(9); // off the board
    grid.SetNodeTileIndices(static_cast<OwnerPtr<Vector<uint32_t>>&&>(table));
    EXPECT_EQ(grid.GetNodeTileIndex(0), 3u);
    EXPECT_EQ(grid.GetNodeTileIndex(1), 0u);
    EXPECT_EQ(grid.GetNodeTileIndex(2), MapGrid::kNoTileIndex);
    EXPECT_EQ(grid.GetNodeTileIndex(3), MapGrid::kNoTileIndex);

    OwnerPtr<Vector<uint32_t>> second(new Vector<uint32_t>());
    second->PushBack(1);
    grid.SetNodeTileIndices(static_cast<OwnerPtr<Vector<uint32_t>>&&>(second));
    EXPECT_EQ(grid.GetNodeTileIndex(0), 1u);
    EXPECT_EQ(grid.GetNodeTileIndex(1), MapGrid::kNoTileIndex);
}
