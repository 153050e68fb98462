/*
 * Holds the fixed row of each of the 39 tile animation types and answers lookups by type number.
 * Rows 0 to 9 are collapse clips and 10 to 19 their asset variants with the asset flag set; rows
 * 20 and 21 are the harvester clips, only 21 looping; row 22 is the drop impact, and rows 23 to 38
 * are four drop and power-harvest clips per faction. Get never reads past the table, and ClipName
 * passes a row's name to Format with the prefix as its first argument, so the "{0}" in the
 * harvester rows becomes the faction prefix.
 */
#include "game/worldview/tiles/TileAnimationTable.h"

#include "Core/Format.h"

#include <iterator>

namespace TileAnimationTable
{
namespace
{
constexpr TileAnimation kTable[] = {
    {"tile_broken_collapse1_anim", false, false},
    {"tile_broken_collapse2_anim", false, false},
    {"tile_broken_collapse3_anim", false, false},
    {"tile_broken_collapse4_anim", false, false},
    {"tile_broken_collapse_ne_anim", false, false},
    {"tile_broken_collapse_e_anim", false, false},
    {"tile_broken_collapse_se_anim", false, false},
    {"tile_broken_collapse_sw_anim", false, false},
    {"tile_broken_collapse_w_anim", false, false},
    {"tile_broken_collapse_nw_anim", false, false},
    {"tile_broken_collapse1_asset_anim", false, true},
    {"tile_broken_collapse2_asset_anim", false, true},
    {"tile_broken_collapse3_asset_anim", false, true},
    {"tile_broken_collapse4_asset_anim", false, true},
    {"tile_broken_collapse_ne_asset_anim", false, true},
    {"tile_broken_collapse_e_asset_anim", false, true},
    {"tile_broken_collapse_se_asset_anim", false, true},
    {"tile_broken_collapse_sw_asset_anim", false, true},
    {"tile_broken_collapse_w_asset_anim", false, true},
    {"tile_broken_collapse_nw_asset_anim", false, true},
    {"{0}_harvester_harvest_anim", false, false},
    {"{0}_harvester_powerharvest_anim", true, false},
    {"tile_drop_impact", false, false},
    {"cartel_tile_drop", false, false},
    {"cartel_tile_drop_neighbour", false, false},
    {"cartel_tile_powerharvest", false, false},
    {"cartel_tile_powerharvest_neighbour", false, false},
    {"empire_tile_drop", false, false},
    {"empire_tile_drop_neighbour", false, false},
    {"empire_tile_powerharvest", false, false},
    {"empire_tile_powerharvest_neighbour", false, false},
    {"kangaroo_tile_drop", false, false},
    {"kangaroo_tile_drop_neighbour", false, false},
    {"kangaroo_tile_powerharvest", false, false},
    {"kangaroo_tile_powerharvest_neighbour", false, false},
    {"pirates_tile_drop", false, false},
    {"pirates_tile_drop_neighbour", false, false},
    {"pirates_tile_powerharvest", false, false},
    {"pirates_tile_powerharvest_neighbour", false, false},
};
// Keeps the row count and kTypeCount in step: adding or removing a row without changing the
// constant fails to compile.
static_assert(std::size(kTable) == kTypeCount);
} // namespace

const TileAnimation& Get(uint32_t type)
{
    // Any type at or above 39 falls back to row 0, so Get(50) returns the first collapse clip
    // rather than reading out of bounds.
    return kTable[type < kTypeCount ? type : 0];
}

bool PlaysOnHarvester(uint32_t type)
{
    // Only the two harvester rows, 20 and 21, play on the harvester.
    return type == kHarvest || type == kPowerHarvest;
}

String ClipName(uint32_t type, const char* prefix)
{
    // With prefix "p", type 20 gives "p_harvester_harvest_anim".
    Format format(Get(type).name);
    format << prefix;
    return String(format.CStr());
}
} // namespace TileAnimationTable
