#pragma once

#include <cstddef>
#include <cstdint>

// Which of a tile's 43 highlight overlays the build menu's current item
// selects. States are indices into WorldContentCatalogue::HighlightNames.
namespace TileHighlightRules
{
constexpr uint32_t kStateCount = 43;
constexpr int32_t kNone = -1;

constexpr int32_t kOutOfRange = 0;
constexpr int32_t kHarvesterRangeAvailable = 20;
constexpr int32_t kHarvesterRangeUnavailable = 21;
constexpr int32_t kSelfDestructDamage = 25;
constexpr int32_t kCannonRangeAvailable = 28;
constexpr int32_t kCannonRangeUnavailable = 29;

// Build-menu items: 0 self-destruct, 1 harvester, 2 ammo, 3 cannon,
// 4 soldier, 5 barracks, 6 taxi, 7 move, 8 shoot; 9 counts as 3.
constexpr uint32_t kMoveItem = 7;
constexpr uint32_t kShootItem = 8;

// What a tile is to the player whose turn it is.
struct TileRole
{
    bool focus = false;  // his focus tile
    bool source = false; // his pending move or shot source
    bool target = false; // his pending move or shot target
};

// The item an action check and the highlight use: 9 behaves as 3.
uint32_t EffectiveItem(uint32_t item);

// A local player's tile with item selected: for move and shoot the source,
// then the target; then the focus tile (available or not); then, for the
// self-destruct, ammo, soldier, move and shoot items, the "usable" state of
// another tile where the action is available. kNone when nothing shows.
int32_t LocalHighlight(uint32_t item, const TileRole& role, bool available);

// Another player's turn seen here: his source (move: 39, else 41), target
// (40, else 42) or focus (38); kNone otherwise.
int32_t RemoteHighlight(uint32_t item, const TileRole& role);

// The order the overlays are cloned in: the eight old states first, then
// 8 to 42.
const uint32_t* CloneOrder(size_t& count);
} // namespace TileHighlightRules
