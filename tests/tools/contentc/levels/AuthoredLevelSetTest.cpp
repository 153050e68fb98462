// Checks over the level set authored in content/levels: that it loads and
// validates, that the tables have the shape the game expects, that room maps are
// fair, and that the tutorial maps hold the tiles and roles their scripts use.
#include "tools/contentc/levels/LevelSetLoader.h"
#include "tools/contentc/levels/LevelValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ContentLevels
{
namespace
{

// Board geometry: flat-topped hexes in columns, odd columns half a row lower.
std::vector<int> Neighbours(const LevelMap& map, int index)
{
    // Indices are taken as column-major. With 10 rows, index 37 is column 3, row 7.
    const int column = index / map.rows;
    const int row = index % map.rows;
    const int odd = column % 2;
    const int width = map.columns;
    const int height = map.rows;
    std::vector<int> result;
    auto add = [&](bool exists, int c, int r)
    {
        if (exists)
        {
            result.push_back(map.LinearIndex(c, r));
        }
    };
    // The six neighbours are added clockwise, starting with the one above. Each one is added only
    // when its guard keeps it on the board.
    add(row > 0, column, row - 1);
    // Upper right: in an even column it lies one row up, so row 0 has none. In an odd column it
    // lies on the same row, so it always exists when the column is not the last.
    add(column != width - 1 && (odd == 1 || row != 0), column + 1, row - 1 + odd);
    // Lower right: in an even column it lies on the same row. In an odd column it lies one row
    // down, so the bottom row has none.
    add(column != width - 1 && (odd == 0 || row != height - 1), column + 1, row + odd);
    add(row < height - 1, column, row + 1);
    // The two left neighbours mirror the right ones. For example, even column 2, row 0 gets only
    // (3,0), (2,1) and (1,0).
    add(column != 0 && (odd == 0 || row != height - 1), column - 1, row + odd);
    add(column != 0 && (odd == 1 || row != 0), column - 1, row - 1 + odd);
    return result;
}

bool AreNeighbours(const LevelMap& map, int a, int b)
{
    std::vector<int> n = Neighbours(map, a);
    return std::find(n.begin(), n.end(), b) != n.end();
}

// Steps from start to every position, crossing positions with or without a tile.
std::vector<int> Steps(const LevelMap& map, int start)
{
    // A step count of -1 marks a position not yet reached. The search is breadth-first, so the
    // first count written is the fewest steps.
    std::vector<int> steps(map.tiles.size(), -1);
    std::deque<int> queue{start};
    steps[static_cast<size_t>(start)] = 0;
    while (!queue.empty())
    {
        int at = queue.front();
        queue.pop_front();
        // Absent tiles are crossed like present ones, so this counts board distance over gaps and
        // water.
        for (int next : Neighbours(map, at))
        {
            if (steps[static_cast<size_t>(next)] < 0)
            {
                steps[static_cast<size_t>(next)] = steps[static_cast<size_t>(at)] + 1;
                queue.push_back(next);
            }
        }
    }
    return steps;
}

bool InCannonRange(const LevelMap& map, int from, int to)
{
    int steps = Steps(map, from)[static_cast<size_t>(to)];
    // Adjacent tiles (1 step) and the firing tile itself (0) are out of range. Tiles 2 to 5 steps
    // away by board distance are in range.
    return steps >= 2 && steps <= 5;
}

const TileRecord& Tile(const LevelMap& map, int index)
{
    return map.tiles.at(static_cast<size_t>(index));
}

// Positions reached from the given ones over present tiles.
std::set<int> ReachOverPresentTiles(const LevelMap& map, const std::vector<int>& from)
{
    // The starting positions count as reached even if they are absent. Any other position joins
    // only if its tile is present.
    std::set<int> seen(from.begin(), from.end());
    std::deque<int> queue(from.begin(), from.end());
    while (!queue.empty())
    {
        int at = queue.front();
        queue.pop_front();
        for (int next : Neighbours(map, at))
        {
            // insert's second member is false for a position already seen, so each position is
            // queued at most once.
            if (Tile(map, next).IsPresent() && seen.insert(next).second)
            {
                queue.push_back(next);
            }
        }
    }
    return seen;
}

// Indices come out ascending, since the tiles are scanned in order.
std::vector<int> TilesOf(const LevelMap& map, int owner)
{
    std::vector<int> result;
    for (size_t i = 0; i < map.tiles.size(); ++i)
    {
        if (map.tiles[i].IsPresent() && map.tiles[i].owner == owner)
        {
            result.push_back(static_cast<int>(i));
        }
    }
    return result;
}

int Walkers(const LevelMap& map, const std::vector<int>& tiles)
{
    int total = 0;
    for (int index : tiles)
    {
        // This counts totalSoldiers, so inactive soldiers count as walkers too.
        total += Tile(map, index).totalSoldiers;
    }
    return total;
}

// A tile is isolated when none of its neighbours is present. Board edges just give fewer
// neighbours to check.
bool IsIsolated(const LevelMap& map, int index)
{
    for (int next : Neighbours(map, index))
    {
        if (Tile(map, next).IsPresent())
        {
            return false;
        }
    }
    return true;
}

// What a seat starts with, for comparing seats.
struct SeatProfile
{
    int tiles = 0;
    int layers = 0;
    int soldiers = 0;
    int activeSoldiers = 0;
    int barracks = 0;
    int harvesters = 0;
    int cannons = 0;
    int shells = 0;
    int neutralNeighbours = 0; // present neutral tiles next to the seat's tiles
    // This is a histogram of tile heights with slots 0 to 9. A tile with 9 or more layers falls
    // into slot 9.
    std::vector<int> layerCounts = std::vector<int>(10, 0);
    // The defaulted comparison checks every field, including the histogram element by element, so
    // two seats must match exactly.
    bool operator==(const SeatProfile&) const = default;
};

SeatProfile ProfileOf(const LevelMap& map, int owner)
{
    SeatProfile profile;
    // This is a set, so a neutral tile bordering several of the seat's tiles is counted once.
    std::set<int> neutral;
    for (int index : TilesOf(map, owner))
    {
        const TileRecord& tile = Tile(map, index);
        ++profile.tiles;
        profile.layers += tile.layers;
        profile.soldiers += tile.totalSoldiers;
        profile.activeSoldiers += tile.activeSoldiers;
        profile.barracks += tile.hasBarrack ? 1 : 0;
        profile.harvesters += tile.hasHarvester ? 1 : 0;
        profile.cannons += tile.hasCannon ? 1 : 0;
        profile.shells += tile.totalShells;
        // std::min caps the slot so that, for example, a 12-layer tile is counted in slot 9.
        ++profile.layerCounts.at(static_cast<size_t>(std::min(tile.layers, 9)));
        for (int next : Neighbours(map, index))
        {
            if (Tile(map, next).IsPresent() && Tile(map, next).owner == 0)
            {
                neutral.insert(next);
            }
        }
    }
    profile.neutralNeighbours = static_cast<int>(neutral.size());
    return profile;
}

class AuthoredLevelSet : public ::testing::Test
{
protected:
    // The set is loaded and validated once for the whole suite. Both steps write into the same
    // Diagnostics, so a single check sees loader and validator errors together.
    static void SetUpTestSuite()
    {
        s_errors = new Diagnostics;
        // The heap copies live until TearDownTestSuite deletes them after the last test.
        s_set = new LevelSet(LevelSetLoader::Load(std::string(VANTORR_CONTENT_DIR) + "/levels", *s_errors));
        LevelValidator::ValidateSet(*s_set, *s_errors);
    }
    static void TearDownTestSuite()
    {
        delete s_set;
        delete s_errors;
    }

    static const LevelMap& Tutorial(int index)
    {
        // The tutorial table gives the level name, and FindMap turns it into the map that the
        // level tests inspect.
        return *s_set->FindMap(s_set->tutorial.at(static_cast<size_t>(index)).level);
    }
    // The owner value ("faction" key) of the person's seat in a tutorial level.
    static int Person(int index)
    {
        const std::vector<int>& factions = s_set->tutorial.at(static_cast<size_t>(index)).factions;
        // A faction of 0 marks the person, and owners count from 1, so the position is shifted up
        // by one. For example, factions {2, 0, 1} give owner 2.
        return static_cast<int>(std::find(factions.begin(), factions.end(), 0) - factions.begin()) + 1;
    }
    static std::vector<int> OpponentTiles(int index)
    {
        const LevelMap& map = Tutorial(index);
        std::vector<int> result;
        // The tiles of every seat except the person's are gathered and then sorted. This makes
        // OpponentTiles ascending, so "first" in the tests means lowest index.
        for (int seat = 1; seat <= map.players; ++seat)
        {
            if (seat != Person(index))
            {
                for (int tile : TilesOf(map, seat))
                {
                    result.push_back(tile);
                }
            }
        }
        std::sort(result.begin(), result.end());
        return result;
    }
    static bool IsOpponents(int level, int tile)
    {
        const TileRecord& record = Tile(Tutorial(level), tile);
        // Owner 0 is the neutral side, so neutral and absent tiles are never counted as opponents.
        return record.IsPresent() && record.owner != 0 && record.owner != Person(level);
    }

    static LevelSet* s_set;
    static Diagnostics* s_errors;
};

LevelSet* AuthoredLevelSet::s_set = nullptr;
Diagnostics* AuthoredLevelSet::s_errors = nullptr;

TEST_F(AuthoredLevelSet, LoadsAndValidatesWithoutErrors)
{
    std::string text;
    // Every diagnostic is joined into the failure message, so one run shows them all.
    for (const Diagnostic& error : *s_errors)
    {
        text += error.ToString() + "\n";
    }
    EXPECT_TRUE(s_errors->empty()) << text;
    EXPECT_EQ(s_set->maps.size(), 72u);
}

TEST_F(AuthoredLevelSet, LevelsTableStartsWithTwelveRoomMapsPerPlayerCount)
{
    // The campaign starts at index 36 and the tutorial at 60, which puts the room maps at 0 to 35.
    std::vector<const LevelMap*> levels = s_set->LevelOrder();
    ASSERT_EQ(levels.size(), 72u);
    for (int index = 0; index < kRoomMapCount; ++index)
    {
        // Each block of 12 rooms has its own player count. For example, index 13 gives 13 / 12 + 2
        // = 3 players, and index 35 gives 4.
        const int players = index / 12 + 2;
        EXPECT_EQ(levels[static_cast<size_t>(index)]->players, players)
            << levels[static_cast<size_t>(index)]->name;
        // The room table's order must match the level order, slot by slot.
        EXPECT_EQ(levels[static_cast<size_t>(index)]->name, s_set->rooms[static_cast<size_t>(index)].level);
    }
    // Campaign and tutorial levels follow, in their tables' order.
    for (int i = 0; i < kCampaignLevelCount; ++i)
    {
        EXPECT_EQ(levels[static_cast<size_t>(36 + i)]->name, s_set->campaign[static_cast<size_t>(i)].level);
    }
    for (int i = 0; i < kTutorialLevelCount; ++i)
    {
        EXPECT_EQ(levels[static_cast<size_t>(60 + i)]->name, s_set->tutorial[static_cast<size_t>(i)].level);
    }
}

TEST_F(AuthoredLevelSet, RoomMapsRangeFromDuelsToCrowdedBoards)
{
    // Each distinct (columns, rows) pair is one board size. At least 8 sizes are required, along
    // with one map of at most 32 present tiles and one of at least 60.
    std::set<std::pair<int, int>> sizes;
    int smallest = 999;
    int largest = 0;
    for (const RoomEntry& room : s_set->rooms)
    {
        const LevelMap& map = *s_set->FindMap(room.level);
        sizes.insert({map.columns, map.rows});
        int present = 0;
        for (const TileRecord& tile : map.tiles)
        {
            present += tile.IsPresent() ? 1 : 0;
        }
        smallest = std::min(smallest, present);
        largest = std::max(largest, present);
    }
    EXPECT_GE(sizes.size(), 8u);
    EXPECT_LE(smallest, 32);
    EXPECT_GE(largest, 60);
}

TEST_F(AuthoredLevelSet, EverySeatOfARoomMapStartsWithTheSameProspects)
{
    for (const RoomEntry& room : s_set->rooms)
    {
        const LevelMap& map = *s_set->FindMap(room.level);
        // Seat 1 is the reference. Every other seat must match it in tiles, height histogram,
        // buildings, soldiers, shells and neutral tiles on its border.
        SeatProfile first = ProfileOf(map, 1);
        for (int seat = 2; seat <= map.players; ++seat)
        {
            EXPECT_TRUE(ProfileOf(map, seat) == first)
                << map.name << ": seat " << seat << " differs from seat 1";
        }
    }
}

// Whether every seat can build and move in its first turn is judged by the
// match's own rule queries: tests/game/match/AuthoredLevelsTest.cpp.

TEST_F(AuthoredLevelSet, CampaignRisesInPointsAndDifficulty)
{
    ASSERT_EQ(s_set->campaign.size(), 24u);
    double previousStrength = -1.0;
    // There are four campaigns, each a block of six entries in the campaign table.
    for (int campaign = 0; campaign < 4; ++campaign)
    {
        int computerSeats = 0;
        int strength = 0;
        for (int level = campaign * 6; level < campaign * 6 + 6; ++level)
        {
            const CampaignEntry& entry = s_set->campaign[static_cast<size_t>(level)];
            for (int type : entry.playerTypes)
            {
                // Every non-person seat adds its PlayerType value to strength. So the average
                // value per computer seat stands for the block's difficulty.
                if (type != static_cast<int>(PlayerType::Person))
                {
                    ++computerSeats;
                    strength += type;
                }
            }
            // The points required rise across all 24 entries, crossing block borders too. So entry
            // 6 must need more than entry 5.
            if (level > 0)
            {
                EXPECT_GT(entry.emoPointsRequired,
                          s_set->campaign[static_cast<size_t>(level - 1)].emoPointsRequired)
                    << entry.level;
            }
        }
        const double average = static_cast<double>(strength) / computerSeats;
        // The average must rise strictly from block to block. The first block only has to beat -1.
        EXPECT_GT(average, previousStrength) << "campaign " << campaign;
        previousStrength = average;
        // A faction campaign other than the first starts locked.
        EXPECT_EQ(s_set->campaign[static_cast<size_t>(campaign * 6)].emoPointsRequired > 0, campaign > 0);
    }
}

TEST_F(AuthoredLevelSet, EveryLevelIsNamedInAllFourLanguages)
{
    ASSERT_EQ(s_set->languages.size(), 4u);
    const LanguageNames& english = s_set->languages[0];
    ASSERT_EQ(english.language, "English");
    for (const LanguageNames& language : s_set->languages)
    {
        int differentFromEnglish = 0;
        for (const LevelMap& map : s_set->maps)
        {
            auto found = language.names.find(map.name);
            ASSERT_NE(found, language.names.end()) << language.language << " lacks " << map.name;
            EXPECT_FALSE(found->second.full.empty());
            EXPECT_FALSE(found->second.shortName.empty());
            // The short name is limited to 20 by size(), which counts bytes in the string.
            EXPECT_LE(found->second.shortName.size(), 20u) << language.language << " " << map.name;
            // This counts maps whose full name differs from the English one. English compared with
            // itself gives 0, so it is left out of the check below.
            differentFromEnglish += found->second.full != english.names.at(map.name).full ? 1 : 0;
        }
        if (language.language != "English")
        {
            // Translated, not copied: most names read differently from the English ones.
            EXPECT_GT(differentFromEnglish, 60) << language.language;
        }
    }
}

TEST_F(AuthoredLevelSet, TutorialSeatsAreThePersonAndBeginners)
{
    ASSERT_EQ(s_set->tutorial.size(), 12u);
    for (const TutorialEntry& entry : s_set->tutorial)
    {
        // Exactly one 0 per entry is what Person relies on to find the person's seat.
        EXPECT_EQ(std::count(entry.factions.begin(), entry.factions.end(), 0), 1) << entry.level;
    }
}

// Level 0: the person checks the heights of his tiles; they differ.
TEST_F(AuthoredLevelSet, TutorialWalkInTheParkShowsTilesOfDifferentHeights)
{
    const LevelMap& map = Tutorial(0);
    std::set<int> heights;
    for (int index : TilesOf(map, Person(0)))
    {
        heights.insert(Tile(map, index).layers);
    }
    EXPECT_GE(TilesOf(map, Person(0)).size(), 4u);
    // The person needs at least four tiles, with at least three distinct layer counts among them.
    EXPECT_GE(heights.size(), 3u);
}

// Level 1: moves only; the person's walkers outnumber the opponent's, who are within walking reach.
TEST_F(AuthoredLevelSet, TutorialTimeForActionIsWonByWalking)
{
    const LevelMap& map = Tutorial(1);
    for (const TileRecord& tile : map.tiles)
    {
        // This covers every tile on the board, neutral ones included.
        EXPECT_FALSE(tile.hasBarrack || tile.hasCannon) << tile.name;
    }
    std::vector<int> person = TilesOf(map, Person(1));
    // The person's total soldiers must exceed the opponents' total.
    EXPECT_GT(Walkers(map, person), Walkers(map, OpponentTiles(1)));
    // Walking reach is measured over present tiles only. Every opponent tile must lie within it.
    std::set<int> reach = ReachOverPresentTiles(map, person);
    for (int tile : OpponentTiles(1))
    {
        EXPECT_TRUE(reach.count(tile) != 0) << tile;
    }
}

// Level 2: two enemy islands for three carriers; the person's mainland force is the stronger.
TEST_F(AuthoredLevelSet, TutorialALeapOfFaithHasTwoIslands)
{
    const LevelMap& map = Tutorial(2);
    std::vector<int> islands;
    std::vector<int> mainland;
    for (int tile : OpponentTiles(2))
    {
        (IsIsolated(map, tile) ? islands : mainland).push_back(tile);
    }
    EXPECT_EQ(islands.size(), 2u);
    EXPECT_FALSE(mainland.empty());
    // The person must outnumber the mainland opponents only. The islands are left for the
    // carriers.
    EXPECT_GT(Walkers(map, TilesOf(map, Person(2))), Walkers(map, mainland));
    for (int island : islands)
    {
        EXPECT_GT(Tile(map, island).totalSoldiers, 0);
    }
}

// Level 3: the opponent walks 37 -> 36 and 39 -> 40 and builds harvesters there.
TEST_F(AuthoredLevelSet, TutorialMoneyVersusLandHasTheOpponentsMovesAndHarvestGround)
{
    const LevelMap& map = Tutorial(3);
    // Each scripted move must start on an opponent tile with active soldiers. It must end on a
    // neighbouring neutral present tile without a harvester, so that one can be built.
    for (auto [from, to] : {std::pair{37, 36}, std::pair{39, 40}})
    {
        EXPECT_TRUE(IsOpponents(3, from));
        EXPECT_GT(Tile(map, from).activeSoldiers, 0);
        EXPECT_TRUE(Tile(map, to).IsPresent());
        EXPECT_EQ(Tile(map, to).owner, 0);
        EXPECT_FALSE(Tile(map, to).hasHarvester);
        EXPECT_TRUE(AreNeighbours(map, from, to));
    }
    int harvesters = 0;
    int layers = 0;
    for (int index : TilesOf(map, Person(3)))
    {
        harvesters += Tile(map, index).hasHarvester ? 1 : 0;
        // Layers are summed over all the person's tiles, not only those with harvesters.
        layers += Tile(map, index).layers;
    }
    EXPECT_GE(harvesters, 1);
    EXPECT_GE(layers, 25); // 50 credits at 2 per harvested layer
}

// Level 4: every enemy walker stands on a one-layer tile next to the person's
// land, most of them next to his harvesters, so that one more harvester
// undermines them all; his walkers can reach each of them.
TEST_F(AuthoredLevelSet, TutorialUndermineTheEnemyPlacesEnemyWalkersNextToTheHarvesters)
{
    const LevelMap& map = Tutorial(4);
    const int person = Person(4);
    // Tells whether tile t borders a present tile of the person's. With harvester set, that tile
    // must also have a harvester.
    auto nextTo = [&](int t, bool harvester)
    {
        for (int q : Neighbours(map, t))
        {
            const TileRecord& tile = Tile(map, q);
            if (tile.IsPresent() && tile.owner == person && (!harvester || tile.hasHarvester))
                return true;
        }
        return false;
    };
    std::set<int> reach = ReachOverPresentTiles(map, TilesOf(map, person));
    int byHarvesters = 0;
    int walkerTiles = 0;
    for (int tile : OpponentTiles(4))
    {
        // Opponent tiles with no soldiers are not walker tiles, so they are left out of the
        // checks.
        if (Tile(map, tile).totalSoldiers == 0)
            continue;
        ++walkerTiles;
        EXPECT_EQ(Tile(map, tile).layers, 1) << tile;
        EXPECT_TRUE(nextTo(tile, false)) << tile;
        byHarvesters += nextTo(tile, true) ? 1 : 0;
        EXPECT_TRUE(reach.count(tile) != 0) << tile;
    }
    // The count must be more than half and fewer than all. With 5 walker tiles, 3 or 4 pass.
    EXPECT_GT(byHarvesters, walkerTiles / 2);
    EXPECT_LT(byHarvesters, walkerTiles) << "one harvester is left for the person to build";
}

// Level 5: the opponent's one-layer line 30-41-52-63-74-85-96, walkers on its ends.
TEST_F(AuthoredLevelSet, TutorialTacticalSacrificeHasTheOneLayerLine)
{
    const LevelMap& map = Tutorial(5);
    const std::array<int, 7> line = {30, 41, 52, 63, 74, 85, 96};
    for (size_t i = 0; i < line.size(); ++i)
    {
        // Each tile of the line must be the opponent's, one layer high, and a neighbour of the one
        // before it.
        EXPECT_TRUE(IsOpponents(5, line[i])) << line[i];
        EXPECT_EQ(Tile(map, line[i]).layers, 1) << line[i];
        if (i > 0)
        {
            EXPECT_TRUE(AreNeighbours(map, line[i - 1], line[i]));
        }
    }
    // Both ends of the line, 30-41 and 85-96, must start with active soldiers.
    for (int tile : {30, 41, 85, 96})
    {
        EXPECT_GT(Tile(map, tile).activeSoldiers, 0) << tile;
    }
    // The outermost tiles, 30 and 96, must not hold harvesters.
    EXPECT_FALSE(Tile(map, 30).hasHarvester);
    EXPECT_FALSE(Tile(map, 96).hasHarvester);
    // The person owns a tile next to the line to sacrifice, and a harvester.
    bool nextToLine = false;
    bool harvester = false;
    for (int index : TilesOf(map, Person(5)))
    {
        harvester = harvester || Tile(map, index).hasHarvester;
        for (int tile : line)
        {
            nextToLine = nextToLine || AreNeighbours(map, index, tile);
        }
    }
    EXPECT_TRUE(nextToLine);
    EXPECT_TRUE(harvester);
}

// Level 6: the opponent walks 93 -> 81 -> 70 and back, and builds a barrack on 104.
TEST_F(AuthoredLevelSet, TutorialMoreIsMoreHasTheOpponentsPath)
{
    const LevelMap& map = Tutorial(6);
    // The path 93 -> 81 -> 70 must be connected. Its middle and end must be present neutral tiles,
    // and 93 must hold the walkers.
    EXPECT_TRUE(IsOpponents(6, 93));
    EXPECT_GT(Tile(map, 93).activeSoldiers, 0);
    EXPECT_TRUE(AreNeighbours(map, 93, 81));
    EXPECT_TRUE(AreNeighbours(map, 81, 70));
    for (int tile : {81, 70})
    {
        EXPECT_TRUE(Tile(map, tile).IsPresent());
        EXPECT_EQ(Tile(map, tile).owner, 0);
    }
    EXPECT_TRUE(IsOpponents(6, 104));
    // 104 must start without a barrack, so the opponent can build one there.
    EXPECT_FALSE(Tile(map, 104).hasBarrack);
    // Four armories can be built from the start: the person owns four tiles and has walkers.
    std::vector<int> person = TilesOf(map, Person(6));
    EXPECT_GE(person.size(), 4u);
    EXPECT_GT(Walkers(map, person), 0);
}

// Level 7: the opponent builds barracks on 93 and 94.
TEST_F(AuthoredLevelSet, TutorialReinforcementsLeavesRoomForTheOpponentsBarracks)
{
    const LevelMap& map = Tutorial(7);
    for (int tile : {93, 94})
    {
        EXPECT_TRUE(IsOpponents(7, tile));
        EXPECT_FALSE(Tile(map, tile).hasBarrack);
    }
    bool barrack = false;
    for (int index : TilesOf(map, Person(7)))
    {
        // Only a barrack that is both built and active counts.
        barrack = barrack || (Tile(map, index).hasBarrack && Tile(map, index).barrackActive);
    }
    EXPECT_TRUE(barrack);
}

// Level 8: the opponent's loaded cannon on 84 fires at 48; the person's cannon reaches every enemy walker.
TEST_F(AuthoredLevelSet, TutorialFireCannonHasBothCannonsInRange)
{
    const LevelMap& map = Tutorial(8);
    EXPECT_TRUE(IsOpponents(8, 84));
    // The opponent's cannon on 84 must be active and loaded. Its target, 48, must be the person's,
    // hold soldiers, and lie 2 to 5 steps away.
    EXPECT_TRUE(Tile(map, 84).hasCannon && Tile(map, 84).cannonActive);
    EXPECT_GE(Tile(map, 84).activeShells, 1);
    EXPECT_EQ(Tile(map, 48).owner, Person(8));
    EXPECT_GT(Tile(map, 48).totalSoldiers, 0);
    EXPECT_TRUE(InCannonRange(map, 84, 48));
    EXPECT_TRUE(IsOpponents(8, 72));
    // 72 is the opponent's and starts without a barrack.
    EXPECT_FALSE(Tile(map, 72).hasBarrack);

    int cannon = -1;
    for (int index : TilesOf(map, Person(8)))
    {
        // If several cannons qualify, the highest-indexed one is kept.
        if (Tile(map, index).hasCannon && Tile(map, index).cannonActive && Tile(map, index).activeShells > 0)
        {
            cannon = index;
        }
    }
    ASSERT_GE(cannon, 0);
    int walkers = 8; // built on 72 in the opponent's third turn
    for (int tile : OpponentTiles(8))
    {
        // 72 is included even when it starts empty, because walkers appear there later in the
        // game.
        if (Tile(map, tile).totalSoldiers > 0 || tile == 72)
        {
            EXPECT_TRUE(InCannonRange(map, cannon, tile)) << tile;
            walkers += Tile(map, tile).totalSoldiers;
        }
    }
    // For example, 3 shells cover 15 walkers: the 8 built on 72 plus up to 7 already standing.
    EXPECT_GE(Tile(map, cannon).totalShells * 5, walkers); // a shell kills five
}

// Level 9: the first isolated enemy tile carries a loaded cannon; the person can reach its range.
TEST_F(AuthoredLevelSet, TutorialBuildCannonHasTheIsolatedLoadedCannon)
{
    const LevelMap& map = Tutorial(9);
    int enemy = -1;
    // OpponentTiles is sorted, so this picks the lowest-indexed isolated tile.
    for (int tile : OpponentTiles(9))
    {
        if (IsIsolated(map, tile))
        {
            enemy = tile;
            break;
        }
    }
    ASSERT_GE(enemy, 0);
    EXPECT_TRUE(Tile(map, enemy).hasCannon && Tile(map, enemy).cannonActive);
    EXPECT_GE(Tile(map, enemy).activeShells, 1);
    std::set<int> reach = ReachOverPresentTiles(map, TilesOf(map, Person(9)));
    int reachableInRange = 0;
    // The person must be able to walk to some present tile that the enemy cannon can hit.
    for (size_t i = 0; i < map.tiles.size(); ++i)
    {
        if (map.tiles[i].IsPresent() && InCannonRange(map, enemy, static_cast<int>(i)) &&
            reach.count(static_cast<int>(i)) != 0)
        {
            ++reachableInRange;
        }
    }
    EXPECT_GT(reachableInRange, 0);
    for (int index : TilesOf(map, Person(9)))
    {
        // The person starts with no cannon, so building one is left to the lesson.
        EXPECT_FALSE(Tile(map, index).hasCannon);
    }
}

// Level 10: the opponent gathers 101, 102 and 103 on 104 and later fires from there; the person
// loads an empty cannon that reaches 104.
TEST_F(AuthoredLevelSet, TutorialBuildAmmoHasTheOpponentsColumn)
{
    const LevelMap& map = Tutorial(10);
    int gathered = 0;
    // Tiles 101 to 103 each hold active soldiers and neighbour the next index, making the chain
    // 101-102-103-104.
    for (int tile : {101, 102, 103, 104})
    {
        EXPECT_TRUE(IsOpponents(10, tile)) << tile;
        if (tile != 104)
        {
            EXPECT_GT(Tile(map, tile).activeSoldiers, 0) << tile;
            EXPECT_TRUE(AreNeighbours(map, tile, tile + 1));
            gathered += Tile(map, tile).activeSoldiers;
        }
    }
    // The three groups plus 104's own soldiers must fit on one tile.
    EXPECT_LE(gathered + Tile(map, 104).totalSoldiers, kMaxSoldiersPerTile);
    EXPECT_FALSE(Tile(map, 102).hasHarvester);
    EXPECT_FALSE(Tile(map, 104).hasCannon);
    bool target = false;
    for (int index : TilesOf(map, Person(10)))
    {
        // At least one of the person's tiles must lie in range of 104.
        target = target || InCannonRange(map, 104, index);
    }
    EXPECT_TRUE(target);
    // The lesson's cannon is empty and, once loaded, reaches the tile the opponent gathers on.
    bool emptyCannonInRange = false;
    for (int index : TilesOf(map, Person(10)))
    {
        // A qualifying cannon has no shells at all, yet 104 is 2 to 5 steps away from it.
        emptyCannonInRange =
            emptyCannonInRange || (Tile(map, index).hasCannon && Tile(map, index).totalShells == 0 &&
                                   InCannonRange(map, index, 104));
    }
    EXPECT_TRUE(emptyCannonInRange);
}

// Level 11: the opponent's shores are out of walking reach; 26 -> 37, 28 -> 38, barracks on 100 and 106.
TEST_F(AuthoredLevelSet, TutorialBuildCarrierNeedsCarriers)
{
    const LevelMap& map = Tutorial(11);
    // The opponent's two scripted moves start with active soldiers and go to neighbouring present
    // tiles. Unlike level 3, their owner is not checked.
    for (auto [from, to] : {std::pair{26, 37}, std::pair{28, 38}})
    {
        EXPECT_TRUE(IsOpponents(11, from));
        EXPECT_GT(Tile(map, from).activeSoldiers, 0);
        EXPECT_TRUE(Tile(map, to).IsPresent());
        EXPECT_TRUE(AreNeighbours(map, from, to));
    }
    for (int tile : {100, 106})
    {
        EXPECT_TRUE(IsOpponents(11, tile));
        // 100 and 106 must be opponent tiles without barracks, so the opponent can build them.
        EXPECT_FALSE(Tile(map, tile).hasBarrack);
    }
    std::set<int> reach = ReachOverPresentTiles(map, TilesOf(map, Person(11)));
    for (int tile : OpponentTiles(11))
    {
        // No opponent tile may be in the person's walking reach, so only carriers can get there.
        EXPECT_EQ(reach.count(tile), 0u) << tile;
    }
}

} // namespace
} // namespace ContentLevels
