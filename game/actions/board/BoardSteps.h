#pragma once

#include <cstdint>

class MatchFacade;
class Tile;

// Tables and steps shared by the tile, harvest, shell and move actions.

// The tile animations by number: 0-3 the plain collapses, 4-9 the side
// collapses (N-E ... N-W), 10-19 the same for the tile's assets, 20 the
// harvester's harvest, 21 its power harvest, 22 the drop impact, 23-38 the
// faction drops (drop, drop of a neighbour, power harvest, power harvest of a
// neighbour) of cartel, empire, kangaroo and pirates.
constexpr int32_t kAnimHarvest = 20;
constexpr int32_t kAnimPowerHarvest = 21;
constexpr int32_t kAnimDropImpact = 22;
constexpr int32_t kFirstSideCollapse = 4;
constexpr int32_t kFirstAssetCollapse = 10;

// The faction index of a tile's owner, 4 for an unowned tile or an unknown
// player.
uint32_t OwnerFaction(const MatchFacade& match, const Tile& tile);

// The faction's prefix of sound and shake names ("kangaroo", "empire",
// "pirates", "cartel"); "" for another index.
const char* FactionNamePrefix(uint32_t faction);

// The faction's drop and power-harvest animations (neighbour: the version for
// a tile beside the harvester) and the moment its dropping tile lands.
int32_t DropAnimationType(int32_t faction, bool neighbour);
int32_t PowerHarvestAnimationType(int32_t faction, bool neighbour);
float DropImpactTime(int32_t faction);

// Whether a looping power-harvest animation of length seconds, now at time,
// crossed one of the faction's drop frames during the last frameTime seconds.
// An animation of no length is in its window at once; a drop frame beyond the
// animation's length is met once the time has passed it.
bool IsInDropWindow(int32_t faction, float time, float length, float frameTime);

// Distance along a straight glide of length over duration seconds at time t:
// constant startSpeed, then a linear ramp to endSpeed that ends exactly at
// length. A glide of no duration, no length or no speed is at its end.
float CameraMoveDistance(float t, float duration, float startSpeed, float endSpeed, float length);

// The collapse variant of a tile: a plain collapse in place (model 0-3) or,
// when a side of the tile faced tiles already gone when the chain began, a
// fall towards that side (model 4-9 turned by the tile model's rotation
// sector); a side collapse clears the gone flags of its gap, so that one gap
// takes one side collapse per chain. Drawn from the presentation's own random
// sequence, never from the match's.
struct CollapseVariant
{
    int32_t model = 0;
    int32_t asset = kFirstAssetCollapse;
};
CollapseVariant ChooseCollapseVariant(MatchFacade& match, const Tile& tile, uint32_t rotationSector);
// The same with the roll (0-9, or 0-3 without an open side) and the pick among
// the open sides given.
CollapseVariant ChooseCollapseVariantWith(MatchFacade& match, const Tile& tile, uint32_t rotationSector,
                                          int (*draw)(int low, int high));

// A random chain delay in [low, high] from the presentation's sequence.
float PresentationRandomFloat(float low, float high);

// a - b, or 0 when b is larger.
inline uint32_t SaturatingSubtract(uint32_t a, uint32_t b)
{
    return a > b ? a - b : 0u;
}
