#pragma once

#include "Core/String.h"

#include <cstdint>

// The 39 tile animation types: the clip each plays, whether it loops,
// whether it moves the broken model's loose pieces, and whether it plays on
// the harvester instead of the tile model.
namespace TileAnimationTable
{
constexpr uint32_t kTypeCount = 39;
constexpr uint32_t kHarvest = 20;
constexpr uint32_t kPowerHarvest = 21;
constexpr uint32_t kDropImpact = 22;

struct TileAnimation
{
    const char* name; // clip name; "{0}" stands for the owner's faction prefix
    bool loop;
    bool asset;
};

// The row of a type below kTypeCount.
const TileAnimation& Get(uint32_t type);

bool PlaysOnHarvester(uint32_t type);

// The clip name of a type for a tile of the prefix's faction.
String ClipName(uint32_t type, const char* prefix);
} // namespace TileAnimationTable
