/*
 * Loads and checks the three level tables: the levels table of maps, and the campaign and tutorial
 * tables whose entries point into it. TryLoadLevelTables empties the three slots and fetches the
 * objects. It checks every map with CheckLevel, then each campaign and tutorial entry against the
 * levels table and its map's seat count. It fills the slots only when every check passes. The
 * getters assert that the slots are filled, and ListMapsForPlayerCount reads the levels table
 * through them.
 */
#include "game/match/rules/LevelTables.h"

#include <cassert>

#include "Core/FatalError.h"
#include "Core/Format.h"
#include "game/match/rules/CampaignInfo.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/rules/LevelTileProperties.h"
#include "game/match/rules/LevelsInfo.h"
#include "game/match/rules/TutorialInfo.h"

namespace
{
// Together with LevelMapProperties::kMaxSeats it bounds a map's seat count to 2 to 4, as the fault
// text says.
constexpr int32_t kMinSeats = 2;

// Prefixes a fault with the map's name, giving text such as: Level map "x": a tile record is
// missing.
String LevelFault(const LevelMapProperties& level, const char* fault)
{
    Format text("Level map \"{0}\": {1}");
    return String((text << level.GetName() << fault).CStr());
}

String EntryFault(const char* table, size_t index, const char* fault)
{
    Format text("Entry {0} of \"{1}\": {2}");
    // The index is widened to unsigned long long so the argument has one fixed width whatever
    // size_t is.
    return String((text << static_cast<unsigned long long>(index) << table << fault).CStr());
}

// Size, seats and the naming of every position.
bool CheckLevel(const LevelMapProperties& level, String& failure)
{
    const int32_t seats = level.GetNumPlayers();
    if (seats < kMinSeats || seats > static_cast<int32_t>(LevelMapProperties::kMaxSeats))
    {
        failure = LevelFault(level, "the number of players is not 2 to 4.");
        return false;
    }
    // Read into 64 bits so the columns * rows product cannot overflow; negative sizes are rejected
    // first.
    const int64_t columns = level.GetNumColumns();
    const int64_t rows = level.GetNumRows();
    if (columns < 0 || rows < 0 || columns * rows > kMaxBoardPositions)
    {
        failure = LevelFault(level, "the board has more than 121 positions.");
        return false;
    }

    const Vector<LevelRecordAccessors*>& tiles = level.GetTileRecords();
    // Because the board is capped at kMaxBoardPositions, the positionNamed and numberUsed arrays
    // below are only ever indexed within their size.
    if (tiles.Size() != static_cast<size_t>(columns * rows))
    {
        failure = LevelFault(level, "not every position has exactly one tile record.");
        return false;
    }
    bool positionNamed[kMaxBoardPositions] = {};
    bool numberUsed[kMaxBoardPositions + 1] = {};
    for (const LevelRecordAccessors* tile : tiles)
    {
        if (tile == nullptr)
        {
            failure = LevelFault(level, "a tile record is missing.");
            return false;
        }
        const int32_t column = tile->GetColumn();
        const int32_t row = tile->GetRow();
        if (column < 0 || row < 0 || column >= columns || row >= rows)
        {
            failure = LevelFault(level, "a tile record lies off the board.");
            return false;
        }
        // The owner is a seat number (0 neutral, n the seat n - 1): a player
        // index of the match once set-up applies it.
        const int32_t owner = tile->GetFaction();
        // Seat numbers run from 0 to seats: with 3 seats, owners 0 to 3 pass and 4 fails.
        if (owner < 0 || owner > seats)
        {
            failure = LevelFault(level, "a tile is owned by a player the level does not seat.");
            return false;
        }
        // Column-major index: on a board of 3 columns and 4 rows, column 2 row 1 gives 2 * 4 + 1 =
        // 9, which is always below columns * rows.
        bool& named = positionNamed[column * rows + row];
        if (named)
        {
            failure = LevelFault(level, "a position has two tile records.");
            return false;
        }
        named = true;
        // TileNumberOfName returns 0 for any bad name, so 0 marks the fault; numberUsed has
        // kMaxBoardPositions + 1 slots so that numbers 1 to kMaxBoardPositions index it directly.
        const int32_t number = TileNumberOfName(tile->GetName());
        if (number == 0)
        {
            failure = LevelFault(level, "a tile name does not end in a number 001 to 121.");
            return false;
        }
        if (numberUsed[number])
        {
            failure = LevelFault(level, "two tiles share a number.");
            return false;
        }
        numberUsed[number] = true;
    }
    return true;
}

// The entry's level is a map of the levels table and every seat has a value.
bool CheckEntryLevel(const LevelMapProperties* level, const Vector<LevelMapProperties*>& levels,
                     const char* table, size_t index, String& failure)
{
    if (level == nullptr)
    {
        failure = EntryFault(table, index, "it names no level map.");
        return false;
    }
    const int32_t levelIndex = level->GetIndex();
    // A map's index is its position in the levels table, so levels[levelIndex] == level both
    // bounds-checks the index and proves that the entry's map is that table's own object, not
    // another one with the same index.
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.Size() || levels[levelIndex] != level)
    {
        failure = EntryFault(table, index, "its level map is not in the levels table.");
        return false;
    }
    return true;
}

bool CheckSeatCount(uint32_t count, const LevelMapProperties& level, const char* table, size_t index,
                    String& failure)
{
    // Longer lists pass; only a list with fewer entries than the map's seats fails, for example 3
    // entries for a 4-seat map.
    if (count < static_cast<uint32_t>(level.GetNumPlayers()))
    {
        failure = EntryFault(table, index, "a per-seat list is shorter than the level's players.");
        return false;
    }
    return true;
}

// Called at the start of each load, so any failure leaves all three slots null.
void ClearSlots()
{
    LevelsInfo::SetLoaded(nullptr);
    CampaignInfo::SetLoaded(nullptr);
    TutorialInfo::SetLoaded(nullptr);
}
} // namespace

// Called by RegisterGameRuleTypes after the nine rule types; tile and map types come before the
// tables that hold them.
void RegisterLevelTableTypes()
{
    RegisterLevelTileProperties();
    RegisterLevelMapProperties();
    RegisterLevelsInfo();
    RegisterCampaignMap();
    RegisterCampaignInfo();
    RegisterTutorialMap();
    RegisterTutorialInfo();
}

// Reads the last three characters as a decimal number, so "tile_042" gives 42. A name shorter than
// three characters, any non-digit among those three, or a result outside 1 to kMaxBoardPositions
// (such as "tile_000") gives 0.
int32_t TileNumberOfName(const String& name)
{
    const size_t size = name.Size();
    if (size < 3)
        return 0;
    const char* last = name.CStr() + size - 3;
    int32_t number = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (last[i] < '0' || last[i] > '9')
            return 0;
        number = number * 10 + (last[i] - '0');
    }
    return number >= 1 && number <= kMaxBoardPositions ? number : 0;
}

bool TryLoadLevelTables(const ResourceGroup* group, String& failure)
{
    ClearSlots();
    const LevelsInfo* levelsInfo =
        FetchTypedContentObject<LevelsInfo>(group, "levels_info", "LevelsInfo", failure);
    if (levelsInfo == nullptr)
        return false;
    const CampaignInfo* campaignInfo =
        FetchTypedContentObject<CampaignInfo>(group, "campaign_info", "CampaignInfo", failure);
    if (campaignInfo == nullptr)
        return false;
    const TutorialInfo* tutorialInfo =
        FetchTypedContentObject<TutorialInfo>(group, "tutorial_info", "TutorialInfo", failure);
    if (tutorialInfo == nullptr)
        return false;

    // Every map is checked before any entry, so the entry checks below can rely on each map in the
    // table being non-null and valid.
    const Vector<LevelMapProperties*>& levels = levelsInfo->GetLevels();
    for (size_t i = 0; i < levels.Size(); ++i)
    {
        if (levels[i] == nullptr)
        {
            failure = EntryFault("levels_info", i, "the level map is missing.");
            return false;
        }
        if (!CheckLevel(*levels[i], failure))
            return false;
    }

    const Vector<CampaignMap*>& campaign = campaignInfo->GetCampaignMaps();
    for (size_t i = 0; i < campaign.Size(); ++i)
    {
        const CampaignMap* map = campaign[i];
        if (map == nullptr)
        {
            failure = EntryFault("campaign_info", i, "the campaign map is missing.");
            return false;
        }
        // The || chain stops at the first failure, so *map->GetLevel() is dereferenced only after
        // CheckEntryLevel has found it non-null.
        if (!CheckEntryLevel(map->GetLevel(), levels, "campaign_info", i, failure) ||
            !CheckSeatCount(map->GetFactionPlayerTypeCount(), *map->GetLevel(), "campaign_info", i,
                            failure) ||
            !CheckSeatCount(map->GetFactionAssignmentCount(), *map->GetLevel(), "campaign_info", i, failure))
            return false;
    }

    const Vector<TutorialMap*>& tutorial = tutorialInfo->GetTutorialMaps();
    for (size_t i = 0; i < tutorial.Size(); ++i)
    {
        const TutorialMap* map = tutorial[i];
        if (map == nullptr)
        {
            failure = EntryFault("tutorial_info", i, "the tutorial map is missing.");
            return false;
        }
        // For tutorial entries only the faction-assignment count is checked against the map's
        // seats.
        if (!CheckEntryLevel(map->GetLevel(), levels, "tutorial_info", i, failure) ||
            !CheckSeatCount(map->GetFactionAssignmentCount(), *map->GetLevel(), "tutorial_info", i, failure))
            return false;
    }

    // Reached only when every check has passed, so the getters never see a table that failed a
    // check.
    LevelsInfo::SetLoaded(levelsInfo);
    CampaignInfo::SetLoaded(campaignInfo);
    TutorialInfo::SetLoaded(tutorialInfo);
    return true;
}

void LoadLevelTables(const ResourceGroup* group)
{
    String failure;
    // At start-up a bad table ends the program with kGameContentFatalCode and the fault text.
    if (!TryLoadLevelTables(group, failure))
        FatalError(kGameContentFatalCode, failure);
}

// Asserts that the slot is filled, so in builds with assertions a read before the tables are
// loaded stops here; the campaign and tutorial getters below work the same way.
const Vector<LevelMapProperties*>& GetLevelsInfo()
{
    assert(LevelsInfo::GetLoaded() != nullptr && "the level tables are not loaded");
    return LevelsInfo::GetLoaded()->GetLevels();
}

const Vector<CampaignMap*>& GetCampaignInfo()
{
    assert(CampaignInfo::GetLoaded() != nullptr && "the level tables are not loaded");
    return CampaignInfo::GetLoaded()->GetCampaignMaps();
}

const Vector<TutorialMap*>& GetTutorialInfo()
{
    assert(TutorialInfo::GetLoaded() != nullptr && "the level tables are not loaded");
    return TutorialInfo::GetLoaded()->GetTutorialMaps();
}

// Maps an amount of 1 to 3 onto 2 to 4 players, so 2 gives 3; any other amount gives 0, meaning no
// player count.
int32_t PlayerCountOfAmount(int32_t amount)
{
    return amount >= 1 && amount <= 3 ? amount + 1 : 0;
}

// Returns the levels-table indices of the maps seating that many players, in table order; an
// amount outside 1 to 3 gives an empty list. The scan stops at 3 * MapCount() or at the table's
// end, whichever comes first, and skips null entries.
Vector<int32_t> ListMapsForPlayerCount(int32_t amount)
{
    Vector<int32_t> maps;
    const int32_t players = PlayerCountOfAmount(amount);
    if (players == 0)
        return maps;
    const Vector<LevelMapProperties*>& levels = GetLevelsInfo();
    for (int32_t index = 0; index < 3 * MapCount() && index < static_cast<int32_t>(levels.Size()); ++index)
        if (levels[index] != nullptr && levels[index]->GetNumPlayers() == players)
            maps.PushBack(index);
    return maps;
}
