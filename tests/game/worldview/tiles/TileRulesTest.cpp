/*
 * Checks the pure tile rules against the names the content catalogue gives: which highlight state
 * the local and remote views pick for a build-menu item and a tile role, the order in which
 * highlight states are cloned, and how material names are built from faction, part, activity and
 * time of day. StateName turns a state index into its catalogue name, so every expectation reads
 * as a name. An index outside the table reads as "", which is how the cases write "no overlay".
 * The tests share no state and can run in any order.
 */
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/tiles/TileHighlightRules.h"
#include "game/worldview/tiles/TileMaterialNames.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using TileHighlightRules::TileRole;

// Looks the index up in the catalogue's highlight name table. A negative index, or one equal to or
// past count, gives "", so the case table can write "nothing shown" as an empty string.
std::string StateName(int32_t state)
{
    size_t count = 0;
    const char* const* names = WorldContentCatalogue::HighlightNames(count);
    // The sign is tested before the cast, so a negative state is rejected and never becomes a huge
    // size_t that would pass the upper bound by wrapping.
    return state >= 0 && static_cast<size_t>(state) < count ? names[state] : "";
}
} // namespace

// The build menu's item and the tile's part in the player's turn against the
// overlay that shows; "" for none.
TEST(TileRulesTest, BuildMenuItemsSelectTheirOverlay)
{
    // One row of the table: item, role and availability are the inputs. local is what
    // LocalHighlight must pick from all three, and remote is what RemoteHighlight must pick from
    // item and role alone.
    struct Case
    {
        uint32_t item;
        // Brace-initialised in field order, so {true, true, false} means focus and source without
        // target.
        TileRole role; // focus, source, target
        bool available;
        const char* local;
        const char* remote;
    };
    // The remote column never depends on availability: item 7 on the focus tile gives
    // "enemy_highlight" whether available is true or false.
    const Case cases[] = {
        // Focus and source at once with the move item: the source wins.
        {7, {true, true, false}, true, "action_move_walker_source", "enemy_move_walker_source"},
        {7, {false, false, true}, false, "action_move_walker_goal", "enemy_move_walker_goal"},
        {7, {true, false, false}, true, "action_move_walker_highlight_available", "enemy_highlight"},
        {7, {true, false, false}, false, "action_move_walker_highlight_unavailable", "enemy_highlight"},
        {7, {false, false, false}, true, "action_move_walker_usable", ""},
        {8, {false, true, false}, true, "action_fire_cannon_source", "enemy_fire_cannon_source"},
        {8, {false, false, true}, true, "action_fire_cannon_goal", "enemy_fire_cannon_goal"},
        {8, {false, false, false}, true, "action_fire_cannon_usable", ""},
        // Only the move and shoot items have sources and targets of their own.
        {2, {false, true, false}, true, "action_build_ammo_usable", "enemy_fire_cannon_source"},
        {2, {false, false, true}, false, "", "enemy_fire_cannon_goal"},
        {0, {false, false, false}, true, "action_self_destruct_usable", ""},
        {0, {true, false, false}, false, "action_self_destruct_highlight_unavailable", "enemy_highlight"},
        {4, {false, false, false}, true, "action_build_walker_usable", ""},
        {4, {true, false, false}, true, "action_build_walker_highlight_available", "enemy_highlight"},
        // The focus-only items show nothing elsewhere, even where the action
        // is possible.
        {1, {false, false, false}, true, "", ""},
        {1, {true, false, false}, true, "action_build_harvester_highlight_available", "enemy_highlight"},
        {3, {false, false, false}, true, "", ""},
        {3, {true, false, false}, false, "action_build_cannon_highlight_unavailable", "enemy_highlight"},
        {9, {true, false, false}, true, "action_build_cannon_highlight_available", "enemy_highlight"},
        {5, {false, false, false}, true, "", ""},
        {5, {true, false, false}, true, "action_build_armory_highlight_available", "enemy_highlight"},
        {6, {true, false, false}, true, "", "enemy_highlight"},
        {6, {false, false, false}, true, "", ""},
        {12, {true, false, false}, true, "", "enemy_highlight"},
    };
    // Each row checks both views, so one table pins local and remote behaviour for the same input.
    for (const Case& c : cases)
    {
        // Label printed with any failure, e.g. "item 7 focus source available" for the first row.
        const std::string where = "item " + std::to_string(c.item) + (c.role.focus ? " focus" : "") +
                                  (c.role.source ? " source" : "") + (c.role.target ? " target" : "") +
                                  (c.available ? " available" : "");
        // The index the rules return goes through StateName, so a rule returning an out-of-range
        // index compares equal to "".
        EXPECT_EQ(StateName(TileHighlightRules::LocalHighlight(c.item, c.role, c.available)), c.local)
            << where;
        // Availability is not passed, which is why rows that differ only in available share a
        // remote expectation.
        EXPECT_EQ(StateName(TileHighlightRules::RemoteHighlight(c.item, c.role)), c.remote) << where;
    }
}

TEST(TileRulesTest, OverlaysAreClonedOldStatesFirstEachOnce)
{
    size_t count = 0;
    // CloneOrder hands back the array and sets count to its length.
    const uint32_t* order = TileHighlightRules::CloneOrder(count);
    // The order has exactly one entry per highlight state.
    ASSERT_EQ(count, TileHighlightRules::kStateCount);
    const char* const first[] = {"unit_move_source",
                                 "cannon_shot_source",
                                 "cannon_shot_source_check_mode",
                                 "unit_move_source_waiting_mode",
                                 "cannon_shot_source_waiting_mode",
                                 "build_target",
                                 "build_target_waiting_mode",
                                 "out_of_range"};
    // The first eight entries are these named states, in this order.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(StateName(static_cast<int32_t>(order[i])), first[i]);
    // From index 8 on, each entry equals its own index, so the rest follow plain catalogue order.
    for (size_t i = 8; i < count; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(TileRulesTest, MaterialNamesFollowActivityAndTimeOfDay)
{
    using namespace TileMaterialNames;
    // name is built by TileMaterialNames; expected is the literal it must spell.
    struct Case
    {
        String name;
        const char* expected;
    };
    // Arguments are PartMaterial(prefix, part, active, night), CannonBarrackMaterial(prefix,
    // active, barrack, night) and LayerMaterial(layers, theme). For example, an inactive part
    // drops the time of day, and a cannon-barrack with active and barrack both false at night
    // gives just "_inactive".
    const Case cases[] = {
        {PartMaterial("kangaroo", "harvester", true, false), "kangaroo_harvester_daytime"},
        {PartMaterial("kangaroo", "harvester", true, true), "kangaroo_harvester_nighttime"},
        // A used harvester looks inactive by night too.
        {PartMaterial("empire", "harvester", false, true), "empire_harvester_inactive"},
        {PartMaterial("pirates", "walker", false, false), "pirates_walker_inactive"},
        {PartMaterial("cartel", "cannon", true, true), "cartel_cannon_nighttime"},
        {PartMaterial("cartel", "barrack", false, false), "cartel_barrack_inactive"},
        {CannonBarrackMaterial("empire", true, true, false), "empire_cannonbarrack_daytime"},
        {CannonBarrackMaterial("empire", true, false, true), "empire_cannonbarrack_nighttime_inactive"},
        {CannonBarrackMaterial("empire", false, true, false), "empire_cannonbarrack_inactive_daytime"},
        {CannonBarrackMaterial("empire", false, false, true), "empire_cannonbarrack_inactive"},
        {LayerMaterial(1, 0), "cracked_tile_material"},
        {LayerMaterial(2, 1), "non_cracked_tile_material_snow"},
        {LayerMaterial(0, 2), "non_cracked_tile_material_rock"},
    };
    // CStr lets the String be compared by contents, not by pointer.
    for (const Case& c : cases)
        EXPECT_STREQ(c.name.CStr(), c.expected);
}
