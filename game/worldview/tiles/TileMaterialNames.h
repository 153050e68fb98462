#pragma once

#include "Core/String.h"

#include <cstdint>

// The names of the materials a tile's model and what stands on it wear. The
// faction copies live in the scope "materials" and the layer materials in the
// scope "TileLayerTextures" of the level's group.
namespace TileMaterialNames
{
// "cracked_tile_material" for a tile of one layer, else
// "non_cracked_tile_material", followed by the theme suffix.
String LayerMaterial(uint32_t layers, uint32_t theme);

// A harvester, the soldiers ("walker") or a lone cannon or barrack:
// prefix_part_daytime or _nighttime while active, prefix_part_inactive
// otherwise (day or night alike).
String PartMaterial(const char* prefix, const char* part, bool active, bool night);

// The combined cannon and barrack model: each half's activity shows, the
// cannon's first ("..._daytime_inactive" for an active cannon beside a used
// barrack, "..._inactive_daytime" the other way round).
String CannonBarrackMaterial(const char* prefix, bool cannonActive, bool barrackActive, bool night);
} // namespace TileMaterialNames
