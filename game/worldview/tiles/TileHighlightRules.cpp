/*
 * Maps a build-menu item and the role a tile plays in the current turn to one of the 43 highlight
 * overlay indices, or kNone. Local highlights come from a per-item table checked in a fixed order;
 * remote highlights use a few shared indices that only tell move from the rest. CloneOrder hands
 * out the order the overlays are cloned in.
 */
#include "game/worldview/tiles/TileHighlightRules.h"

#include <iterator>

namespace TileHighlightRules
{
namespace
{
// Per item: focus available, focus unavailable, usable elsewhere, source,
// target; kNone where the item has no such state.
struct ItemStates
{
    int32_t focusAvailable;
    int32_t focusUnavailable;
    int32_t usable;
    int32_t source;
    int32_t target;
};

// Rows are indexed by the effective item; the taxi row has no states, so it never highlights
// anything.
constexpr ItemStates kItems[] = {
    {23, 24, 22, kNone, kNone},          // 0 self-destruct
    {18, 19, kNone, kNone, kNone},       // 1 harvester
    {31, 32, 30, kNone, kNone},          // 2 ammo
    {26, 27, kNone, kNone, kNone},       // 3 cannon
    {35, 36, 37, kNone, kNone},          // 4 soldier
    {33, 34, kNone, kNone, kNone},       // 5 barracks
    {kNone, kNone, kNone, kNone, kNone}, // 6 taxi
    {9, 10, 8, 11, 12},                  // 7 move
    {14, 15, 13, 16, 17},                // 8 shoot
};

// Indices 0 to 7 come first in a shuffled order, then 8 to 42 in sequence; the static_assert keeps
// the length at kStateCount.
constexpr uint32_t kCloneOrder[] = {3,  1,  2,  5,  4,  6,  7,  0,  8,  9,  10, 11, 12, 13, 14,
                                    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                    30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
static_assert(std::size(kCloneOrder) == kStateCount);
} // namespace

uint32_t EffectiveItem(uint32_t item)
{
    // Item 9 shares every rule of item 3; items above 9 pass through and find no table row.
    return item == 9 ? 3 : item;
}

int32_t LocalHighlight(uint32_t item, const TileRole& role, bool available)
{
    item = EffectiveItem(item);
    if (item >= std::size(kItems))
        return kNone;
    const ItemStates& states = kItems[item];
    // Source wins over target, which wins over focus: a move source that is also the focus shows
    // 11, not 9.
    if (role.source && states.source != kNone)
        return states.source;
    if (role.target && states.target != kNone)
        return states.target;
    if (role.focus)
        return available ? states.focusAvailable : states.focusUnavailable;
    // A tile that is neither source, target nor focus shows the usable state only when the action
    // is available there and the item has one; the cannon, for example, shows nothing.
    return available ? states.usable : kNone;
}

int32_t RemoteHighlight(uint32_t item, const TileRole& role)
{
    const bool move = EffectiveItem(item) == kMoveItem;
    // Item 9 counts as the cannon here, so its source shows 41, not 39.
    if (role.source)
        return move ? 39 : 41;
    if (role.target)
        return move ? 40 : 42;
    return role.focus ? 38 : kNone;
}

const uint32_t* CloneOrder(size_t& count)
{
    count = std::size(kCloneOrder);
    return kCloneOrder;
}
} // namespace TileHighlightRules
