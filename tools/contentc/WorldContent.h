#pragma once

#include "PackageWriter.h"
#include "SourceError.h"

#include <string>

// Generates the world's assets from the recipes in content/world/, one recipe
// per asset family:
//   palette.json     faction and neutral colour swatches; the building atlas
//                    textures (diffuse, emissive, inactive) of every faction
//   textures.json    shared textures: fog, post effects, arrows, specular
//                    maps, the black texture and the 64 x 64 colour palette
//   tiles.json       the hexagonal tile columns (intact, cracked, broken) of
//                    the four factions and the neutral tiles, with their
//                    layer textures per theme
//   buildings.json, units.json, scenery.json
//                    node trees of primitives (boxes and lathed profiles) for
//                    the buildings, soldiers, taxis, the shell, vegetation
//                    and birds; "{p}" in a name stands for the faction prefix,
//                    "{folder}" for its texture folder and "{material}" for
//                    the asset's exported material; a node may be scaled
//   overlays.json    the tile highlights and focus indicators
//   lighting.json    the lighting scenes per theme and the camera scene
//   clips.json       keyed and shaking animation clips
// Each visual asset is a scope holding the scene "VisualSceneNode" with its
// geometry and materials; textures and clips lie in scope 0.
class WorldContent
{
public:
    // Adds the texture, geometry, material, scene and animation records;
    // false with errors when a recipe had a fault.
    static bool Compile(const std::string& folder, PackageWriter& package, SourceErrors& errors);
};
