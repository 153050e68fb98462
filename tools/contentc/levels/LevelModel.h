#pragma once

#include "tools/contentc/levels/Diagnostic.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ContentLevels
{

// Limits that the game and its computer player rely on.
inline constexpr int kMaxBoardPositions = 121;
inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 4;
inline constexpr int kMaxSoldiersPerTile = 16;
// The game draws tiles (and their pointer images) of one to seven layers.
inline constexpr int kMaxLayers = 7;
inline constexpr int kMaxShellsPerCannon = 9;
inline constexpr int kRoomMapsPerPlayerCount = 12;
inline constexpr int kRoomMapCount = 36;
inline constexpr int kCampaignLevelCount = 24;
inline constexpr int kCampaignLevelsPerFaction = 6;
inline constexpr int kTutorialLevelCount = 12;
inline constexpr int kMaxLevelPoints = 6;
inline constexpr int kMaxVisualTheme = 2;

// Faction indices as the game numbers them.
enum class Faction : int
{
    Freemen = 0,
    Empire = 1,
    Pirates = 2,
    Cartel = 3
};

// Campaign seat kinds ("faction_player_types").
enum class PlayerType : int
{
    Beginner = 0,
    Skilled = 1,
    Expert = 2,
    Person = 3
};

// The start state of one board position, exactly the keys of a "tile_properties" record.
// owner is the "faction" key: 0 neutral, n >= 1 the seat n - 1.
struct TileRecord
{
    std::string name;
    int column = 0;
    int row = 0;
    int layers = 0;
    int totalSoldiers = 0;
    int activeSoldiers = 0;
    bool hasHarvester = false;
    bool harvesterActive = false;
    bool hasBarrack = false;
    bool barrackActive = false;
    bool hasCannon = false;
    bool cannonActive = false;
    int totalShells = 0;
    int activeShells = 0;
    int owner = 0;
    int line = 0; // source line of the grid cell, for errors

    bool IsPresent() const { return layers > 0; }
    bool HasBuilding() const { return hasHarvester || hasBarrack || hasCannon; }
};

// One level map: its name, board size, seat count and the records of all positions,
// ordered by linear index (column x rows + row).
struct LevelMap
{
    std::string name;
    int columns = 0;
    int rows = 0;
    int players = 0;
    std::vector<TileRecord> tiles;
    SourceLocation where; // the file, and the line of its name

    int LinearIndex(int column, int row) const { return column * rows + row; }
    const TileRecord* TileAt(int column, int row) const;
    const TileRecord* TileByIndex(int index) const;
};

struct CampaignEntry
{
    std::string level;
    int visualTheme = 0;
    float dayNightOffset = 0.0f;
    int emoPointsRequired = 0;
    std::vector<int> playerTypes; // per seat, PlayerType values
    std::vector<int> factions;    // per seat, Faction values
    SourceLocation where;
};

struct TutorialEntry
{
    std::string level;
    int visualTheme = 0;
    float dayNightOffset = 0.0f;
    std::vector<int> factions; // per seat; the seat with faction 0 is the person's
    SourceLocation where;
};

// A room map as listed in the room table.
struct RoomEntry
{
    std::string level;
    SourceLocation where;
};

struct LevelName
{
    std::string full;
    std::string shortName;
    SourceLocation where;
};

// The localised names of one string table language.
struct LanguageNames
{
    std::string language;                   // "English", "French", "German" or "Spanish"
    std::map<std::string, LevelName> names; // by level name
    SourceLocation where;
};

// Everything the level sources describe.
struct LevelSet
{
    std::vector<LevelMap> maps; // in the order their files were read
    std::vector<RoomEntry> rooms;
    std::vector<CampaignEntry> campaign;
    std::vector<TutorialEntry> tutorial;
    std::vector<LanguageNames> languages;

    const LevelMap* FindMap(const std::string& name) const;
    // The levels table: room maps, then campaign levels, then tutorial levels,
    // each in its table's order. Names that match no map are skipped.
    std::vector<const LevelMap*> LevelOrder() const;
};

} // namespace ContentLevels
