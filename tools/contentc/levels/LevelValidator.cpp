/*
 * Checks a loaded LevelSet against the game's limits and adds an error for every rule a map or
 * table breaks, rather than stopping at the first. ValidateSet validates each map and flags
 * repeated map names. It then checks the room, campaign and tutorial tables in that order, with
 * one shared "used" map, so that each map serves exactly one table entry. Finally it reports maps
 * no table uses and checks the name files of every required language. Because the used map is
 * shared, the first reference to a map wins and any later reference gets the "already used" error.
 */
#include "tools/contentc/levels/LevelValidator.h"

#include "tools/contentc/levels/LevelSetLoader.h"

#include <map>
#include <set>

namespace ContentLevels
{

namespace
{

std::string Position(const TileRecord& tile)
{
    return "column " + std::to_string(tile.column) + ", row " + std::to_string(tile.row);
}

// Turns an owner number into a letter: 1 gives "seat A" and 4 gives "seat D". The only caller
// passes 1 to kMaxPlayers.
std::string Seat(int owner)
{
    return "seat " + std::string(1, static_cast<char>('A' + owner - 1));
}

// The number in the last three characters of a tile name, or 0 when they are not digits.
int TileNumber(const std::string& name)
{
    // Fewer than three characters cannot hold a three-digit number.
    if (name.size() < 3)
    {
        return 0;
    }
    int number = 0;
    // Only the last three characters count: "Tile042" gives 42, "Tile4a2" gives 0, and "Tile1000"
    // gives 0 because "000" is zero.
    for (size_t i = name.size() - 3; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
        {
            return 0;
        }
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

// Checks one tile that lies on the board against its map's seat count and the limits on soldiers,
// shells and buildings.
void ValidateTileContents(const LevelMap& map, const TileRecord& tile, Diagnostics& errors)
{
    auto error = [&](const std::string& message) {
        errors.push_back({{map.where.file, tile.line}, Position(tile) + ": " + message});
    };
    // Active flags are not counted here; a flag without its building is caught by the last check.
    const bool carriesSomething = tile.totalSoldiers != 0 || tile.activeSoldiers != 0 || tile.HasBuilding() ||
                                  tile.totalShells != 0 || tile.activeShells != 0;
    if (tile.layers < 0 || tile.layers > kMaxLayers)
    {
        error(std::to_string(tile.layers) + " layers; a tile has 0 to " + std::to_string(kMaxLayers));
    }
    if (tile.owner < 0 || tile.owner > map.players)
    {
        error("owned by seat number " + std::to_string(tile.owner) + ", but the map has " +
              std::to_string(map.players) + " players");
    }
    // Returns early, so a missing tile with contents gets only this error, not the neutral or
    // count errors below.
    if (!tile.IsPresent() && (tile.owner != 0 || carriesSomething))
    {
        error("a position without a tile can have no owner, soldiers or buildings");
        return;
    }
    if (tile.owner == 0 && carriesSomething)
    {
        error("a neutral tile carries no soldiers or buildings");
    }
    // Total 5 with 6 active fails, and so does a total of 17. A negative total also fails, because
    // 0 active exceeds it.
    if (tile.activeSoldiers < 0 || tile.activeSoldiers > tile.totalSoldiers ||
        tile.totalSoldiers > kMaxSoldiersPerTile)
    {
        error("soldiers " + std::to_string(tile.totalSoldiers) + "/" + std::to_string(tile.activeSoldiers) +
              ": at most " + std::to_string(kMaxSoldiersPerTile) + ", active at most the total");
    }
    if (!tile.hasCannon && (tile.totalShells != 0 || tile.activeShells != 0))
    {
        error("shells without a cannon");
    }
    // The same rule as for soldiers, with a cap of 9 shells.
    if (tile.activeShells < 0 || tile.activeShells > tile.totalShells ||
        tile.totalShells > kMaxShellsPerCannon)
    {
        error("shells " + std::to_string(tile.totalShells) + "/" + std::to_string(tile.activeShells) +
              ": at most " + std::to_string(kMaxShellsPerCannon) + ", active at most the total");
    }
    if ((tile.harvesterActive && !tile.hasHarvester) || (tile.barrackActive && !tile.hasBarrack) ||
        (tile.cannonActive && !tile.hasCannon))
    {
        error("an active flag without its building");
    }
}

// A table must have exactly its number of entries; the error names the table's file.
template <typename Entry>
void ValidateCount(const std::vector<Entry>& entries, int expected, const std::string& defaultFile,
                   const std::string& what, Diagnostics& errors)
{
    if (entries.size() == static_cast<size_t>(expected))
    {
        return;
    }
    const std::string file = entries.empty() ? defaultFile : entries.front().where.file;
    errors.push_back(
        {{file, 0}, what + " " + std::to_string(entries.size()) + ", it needs " + std::to_string(expected)});
}

// Returns false only when no map has the name. A repeated use is reported but still returns true,
// so the caller goes on to check seats. The map records where a level was first used.
bool ValidateLevelReference(const std::string& level, const SourceLocation& where, const LevelSet& set,
                            std::map<std::string, SourceLocation>& used, Diagnostics& errors)
{
    if (set.FindMap(level) == nullptr)
    {
        errors.push_back({where, "no map named \"" + level + "\""});
        return false;
    }
    auto [it, inserted] = used.emplace(level, where);
    if (!inserted)
    {
        errors.push_back({where, "the map \"" + level + "\" is already used at " + it->second.file + ":" +
                                     std::to_string(it->second.line) + "; every level has a map of its own"});
    }
    return true;
}

void ValidateRooms(const LevelSet& set, std::map<std::string, SourceLocation>& used, Diagnostics& errors)
{
    ValidateCount(set.rooms, kRoomMapCount, "rooms.txt",
                  "the room table (12 maps each for 2, 3 and 4 players) lists", errors);
    for (size_t i = 0; i < set.rooms.size(); ++i)
    {
        const RoomEntry& room = set.rooms[i];
        if (!ValidateLevelReference(room.level, room.where, set, used, errors))
        {
            continue;
        }
        // Rooms 0 to 11 need 2 players, 12 to 23 need 3, and 24 to 35 need 4; for example, i = 13
        // gives 2 + 13 / 12 = 3. An extra room 36 would demand 5 players.
        const int players = kMinPlayers + static_cast<int>(i) / kRoomMapsPerPlayerCount;
        // The lookup cannot fail here, because ValidateLevelReference returned true.
        const int mapPlayers = set.FindMap(room.level)->players;
        if (mapPlayers != players)
        {
            errors.push_back({room.where, "room map " + std::to_string(i) + " must be a " +
                                              std::to_string(players) + "-player map, \"" + room.level +
                                              "\" has " + std::to_string(mapPlayers)});
        }
    }
}

void ValidateSeats(const LevelMap& map, const std::vector<int>& factions, const SourceLocation& where,
                   Diagnostics& errors)
{
    if (factions.size() != static_cast<size_t>(map.players))
    {
        errors.push_back({where, "gives " + std::to_string(factions.size()) + " seats, the map \"" +
                                     map.name + "\" has " + std::to_string(map.players)});
    }
    // A repeated faction makes the set smaller than the list, e.g. {0, 2, 0} gives 2 distinct
    // values for 3 seats.
    std::set<int> distinct(factions.begin(), factions.end());
    if (distinct.size() != factions.size())
    {
        errors.push_back({where, "two seats share a faction"});
    }
}

void ValidateCampaign(const LevelSet& set, std::map<std::string, SourceLocation>& used, Diagnostics& errors)
{
    ValidateCount(set.campaign, kCampaignLevelCount, "campaign.txt", "the campaign lists", errors);
    for (size_t i = 0; i < set.campaign.size(); ++i)
    {
        const CampaignEntry& entry = set.campaign[i];
        const int index = static_cast<int>(i);
        auto error = [&](const std::string& message) { errors.push_back({entry.where, message}); };
        // The theme, offset, points and seat-kind rules are checked before the map reference, so
        // they are still reported when the map is missing.
        if (entry.visualTheme < 0 || entry.visualTheme > kMaxVisualTheme)
        {
            error("the visual theme is 0, 1 or 2");
        }
        // Written so that a "nan" offset fails too.
        if (!(entry.dayNightOffset >= 0.0f && entry.dayNightOffset < 1.0f))
        {
            error("the day-night offset lies in [0, 1)");
        }
        // Points come only from the levels before this one, at most 6 each.
        if (i == 0 && entry.emoPointsRequired != 0)
        {
            error("the first campaign level must be open from the start (0 points)");
        }
        // Index 3 can require at most 6 × 3 = 18 points. Together with the next check,
        // requirements never decrease down the table.
        if (entry.emoPointsRequired < 0 || entry.emoPointsRequired > kMaxLevelPoints * index)
        {
            error("needs " + std::to_string(entry.emoPointsRequired) +
                  " points, but the levels before it give at most " +
                  std::to_string(kMaxLevelPoints * index));
        }
        if (i > 0 && entry.emoPointsRequired < set.campaign[i - 1].emoPointsRequired)
        {
            error("needs fewer points than the level before it");
        }
        // Counts seats of kind person; there must be exactly one.
        int persons = 0;
        for (int type : entry.playerTypes)
        {
            persons += type == static_cast<int>(PlayerType::Person) ? 1 : 0;
        }
        if (persons != 1)
        {
            error("needs exactly one seat of kind \"person\"");
        }
        // The loop is bounded by both vectors. For example, index 8 gives 8 / 6 = 1, so the person
        // must play Pirates.
        for (size_t seat = 0; seat < entry.playerTypes.size() && seat < entry.factions.size(); ++seat)
        {
            if (entry.playerTypes[seat] == static_cast<int>(PlayerType::Person) &&
                entry.factions[seat] != LevelValidator::CampaignFaction(index))
            {
                error("the person plays the faction of this campaign");
            }
        }
        // Seat count and distinct factions can only be checked once the referenced map exists.
        if (ValidateLevelReference(entry.level, entry.where, set, used, errors))
        {
            ValidateSeats(*set.FindMap(entry.level), entry.factions, entry.where, errors);
        }
    }
}

void ValidateTutorial(const LevelSet& set, std::map<std::string, SourceLocation>& used, Diagnostics& errors)
{
    // Tutorial rows carry no points or seat kinds; the person's seat is the one with faction
    // freemen.
    ValidateCount(set.tutorial, kTutorialLevelCount, "tutorial.txt", "the tutorial lists", errors);
    for (const TutorialEntry& entry : set.tutorial)
    {
        auto error = [&](const std::string& message) { errors.push_back({entry.where, message}); };
        if (entry.visualTheme < 0 || entry.visualTheme > kMaxVisualTheme)
        {
            error("the visual theme is 0, 1 or 2");
        }
        // Written so that a "nan" offset fails too.
        if (!(entry.dayNightOffset >= 0.0f && entry.dayNightOffset < 1.0f))
        {
            error("the day-night offset lies in [0, 1)");
        }
        if (ValidateLevelReference(entry.level, entry.where, set, used, errors))
        {
            // Distinct factions also give exactly one seat of faction 0, the person's.
            ValidateSeats(*set.FindMap(entry.level), entry.factions, entry.where, errors);
            // Set once any seat has faction 0.
            bool hasPerson = false;
            for (int faction : entry.factions)
            {
                hasPerson = hasPerson || faction == static_cast<int>(Faction::Freemen);
            }
            if (!hasPerson)
            {
                error("no seat of faction freemen: the person plays that seat");
            }
        }
    }
}

// Checks each required language in both directions: every map needs a name, and every name needs a
// map.
void ValidateNames(const LevelSet& set, Diagnostics& errors)
{
    for (const std::string& language : LevelSetLoader::Languages())
    {
        const LanguageNames* names = nullptr;
        for (const LanguageNames& candidate : set.languages)
        {
            // If a language appears more than once, the last match wins; the loader adds at most
            // one entry per language.
            names = candidate.language == language ? &candidate : names;
        }
        if (names == nullptr)
        {
            // This path is relative to the level folder, since the folder is not known here.
            errors.push_back({{"names/" + language + ".txt", 0}, "no names for " + language});
            continue;
        }
        // Every map is checked, including maps that no table uses.
        for (const LevelMap& map : set.maps)
        {
            if (names->names.count(map.name) == 0)
            {
                errors.push_back(
                    {names->where, "no " + language + " name for the level \"" + map.name + "\""});
            }
        }
        for (const auto& [level, name] : names->names)
        {
            if (set.FindMap(level) == nullptr)
            {
                errors.push_back({name.where, "names a level that has no map: \"" + level + "\""});
            }
        }
    }
}

} // namespace

// Every six campaign levels share a faction: index 0 to 5 is Freemen, 6 to 11 Pirates, 12 to 17
// Cartel, 18 to 23 Empire. The % 4 wraps any later index, so 24 gives Freemen again.
int LevelValidator::CampaignFaction(int campaignIndex)
{
    static const Faction kFactions[] = {Faction::Freemen, Faction::Pirates, Faction::Cartel, Faction::Empire};
    return static_cast<int>(kFactions[(campaignIndex / kCampaignLevelsPerFaction) % 4]);
}

void LevelValidator::ValidateMap(const LevelMap& map, Diagnostics& errors)
{
    auto error = [&](int line, const std::string& message) {
        errors.push_back({{map.where.file, line}, message});
    };
    // The product is taken in long long so huge sizes cannot overflow int. 11 x 11 = 121 passes,
    // while 12 x 11 = 132 fails. The early return matters because the position vector below is
    // sized by this product.
    if (map.columns < 1 || map.rows < 1 ||
        static_cast<long long>(map.columns) * map.rows > static_cast<long long>(kMaxBoardPositions))
    {
        error(map.where.line, "the board is " + std::to_string(map.columns) + " x " +
                                  std::to_string(map.rows) + "; it needs at least one position and at most " +
                                  std::to_string(kMaxBoardPositions));
        return;
    }
    // A bad player count is reported, but the tile checks still run.
    if (map.players < kMinPlayers || map.players > kMaxPlayers)
    {
        error(map.where.line, "a map has 2 to 4 players, not " + std::to_string(map.players));
    }

    // The earlier check has bounded this product to between 1 and 121.
    const size_t positions = static_cast<size_t>(map.columns * map.rows);
    // Holds one slot per linear index; nullptr means no record has claimed that position yet.
    std::vector<const TileRecord*> byPosition(positions, nullptr);
    std::map<int, const TileRecord*> byNumber;
    for (const TileRecord& tile : map.tiles)
    {
        if (tile.column < 0 || tile.row < 0 || tile.column >= map.columns || tile.row >= map.rows)
        {
            error(tile.line, "a tile record lies off the board at " + Position(tile));
            continue;
        }
        // A reference to the slot, so the assignment below fills the vector.
        const TileRecord*& slot = byPosition[static_cast<size_t>(map.LinearIndex(tile.column, tile.row))];
        if (slot != nullptr)
        {
            error(tile.line, Position(tile) + " has two tile records");
            // A second record at the same position skips the name and contents checks.
            continue;
        }
        slot = &tile;
        // Numbers must lie in 1 to 121 and be unique within the map; the first tile with a number
        // keeps it.
        const int number = TileNumber(tile.name);
        if (number < 1 || number > kMaxBoardPositions)
        {
            error(tile.line, Position(tile) + ": the tile name \"" + tile.name +
                                 "\" does not end in a number from 001 to 121");
        }
        else if (auto [it, inserted] = byNumber.emplace(number, &tile); !inserted)
        {
            error(tile.line, Position(tile) + ": the tile name \"" + tile.name + "\" repeats the number of " +
                                 Position(*it->second));
        }
        ValidateTileContents(map, tile, errors);
    }
    // Reverses LinearIndex: with 5 rows, index 12 gives column 12 / 5 = 2 and row 12 % 5 = 2.
    for (size_t index = 0; index < positions; ++index)
    {
        if (byPosition[index] == nullptr)
        {
            const int column = static_cast<int>(index) / map.rows;
            const int row = static_cast<int>(index) % map.rows;
            error(map.where.line, "column " + std::to_string(column) + ", row " + std::to_string(row) +
                                      " has no tile record and so no name");
        }
    }

    // Capped at kMaxPlayers, so an invalid count such as 9 yields no seat letters past D. A seat's
    // start is a present tile it owns with soldiers or a building.
    for (int seat = 1; seat <= map.players && seat <= kMaxPlayers; ++seat)
    {
        bool hasStart = false;
        for (const TileRecord& tile : map.tiles)
        {
            hasStart = hasStart || (tile.owner == seat && tile.IsPresent() &&
                                    (tile.totalSoldiers > 0 || tile.HasBuilding()));
        }
        if (!hasStart)
        {
            error(map.where.line,
                  Seat(seat) + " has no start: no present tile of its own with a building or soldiers");
        }
    }
}

// Runs every check on the set and keeps going after errors, so one call reports all problems at
// once.
void LevelValidator::ValidateSet(const LevelSet& set, Diagnostics& errors)
{
    std::map<std::string, SourceLocation> names;
    for (const LevelMap& map : set.maps)
    {
        ValidateMap(map, errors);
        // The first map with a name keeps it; each later one is reported, and every map is
        // validated either way.
        auto [it, inserted] = names.emplace(map.name, map.where);
        if (!inserted)
        {
            errors.push_back(
                {map.where, "a second map named \"" + map.name + "\" (first in " + it->second.file + ")"});
        }
    }
    // One map shared by all three tables, so a map used in rooms and again in the campaign is
    // reported at the campaign row.
    std::map<std::string, SourceLocation> used;
    ValidateRooms(set, used, errors);
    ValidateCampaign(set, used, errors);
    ValidateTutorial(set, used, errors);
    // A map that is valid but used by no table would never be laid out, so it is reported.
    for (const LevelMap& map : set.maps)
    {
        if (used.count(map.name) == 0)
        {
            errors.push_back(
                {map.where, "the map \"" + map.name + "\" is in no room, campaign or tutorial table"});
        }
    }
    ValidateNames(set, errors);
}

} // namespace ContentLevels
