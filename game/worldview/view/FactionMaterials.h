#pragma once

#include <cstdint>

#include "Content/ParticleSystemFactory.h"
#include "Core/String.h"
#include "Core/StringId.h"
#include "Rendering/Materials/Material.h"

class ResourceGroup;
class SceneNode;

// The faction vocabulary beyond the content catalogue's names: the label key,
// the per-kind texture names, and effect names made from a display name.

// "Label_Freemen", "Label_Empire", "Label_Pirates", "Label_Cartel"; "" for
// any other index.
const char* FactionLabelKey(uint32_t faction);
// folder + prefix + "_" + kind word + "_inactive.tga" (and "_diffuse.tga",
// "_emissive.tga").
String InactiveTextureName(uint32_t kind, uint32_t faction);
String DiffuseTextureName(uint32_t kind, uint32_t faction);
String EmissiveTextureName(uint32_t kind, uint32_t faction);
// The pattern with the faction's display name as {0}.
String FormatWithFactionName(const char* pattern, uint32_t faction);
// A particle configuration named (and scoped) by FormatWithFactionName.
ParticleConfigurationKey FactionEffectRef(const char* pattern, uint32_t faction);

// The building kinds of asset names.
enum BuildingKind : uint32_t
{
    kBuildingCannon = 2,
    kBuildingBarrack = 3,
    kBuildingCannonBarrack = 4,
    kBuildingHarvester = 5,
    kBuildingWalker = 6,
    kBuildingTaxi = 7,
};

// The material scopes the world view builds once per resource group from the
// materials exported with the models.
constexpr const char* kTileLayerScope = "TileLayerTextures";
constexpr const char* kBuildingMaterialScope = "materials";
constexpr const char* kEmissiveScope = "EmissiveTextures";

// A builder's outcome: built, found built before, or missing content (a
// material exported with a model, or one of its maps 0 and 1). A missing
// texture is not a failure: its map stays empty and the fault is logged.
enum class MaterialBuild
{
    Built,
    AlreadyBuilt,
    MissingContent,
};

// Scope "TileLayerTextures": the cracked and intact tile materials of the
// three themes. failure names what is missing.
MaterialBuild BuildTileLayerMaterials(const ResourceGroup* group, String& failure);
// Scope "EmissiveTextures": each faction's emissive on and off materials of
// the cannon-barrack, harvester, walker and taxi.
MaterialBuild BuildEmissiveMaterials(const ResourceGroup* group, String& failure);
// Scope "materials": the daytime, nighttime and inactive looks of every
// faction's buildings and walkers, and the mixed looks of a cannon beside a
// barrack.
MaterialBuild BuildBuildingMaterials(const ResourceGroup* group, String& failure);

// Copies of a material's maps (texture and filters) and settings:
// CloneMaterial maps 2 to 4 into a new material of the table, CopyMaterial
// every map with shininess 0, CopyMaterialExceptEmissive maps 0 to 3 with the
// source's shininess, CopyMaterialExceptDiffuse maps 1 to 4 with shininess 0.
class MaterialTable;
MaterialResource CloneMaterial(MaterialTable& table, const Material& source, StringId name);
void CopyMaterial(const Material& source, Material& destination);
void CopyMaterialExceptEmissive(const Material& source, Material& destination);
void CopyMaterialExceptDiffuse(const Material& source, Material& destination);

// Puts material on every sub-mesh of every model at and below node, first
// filling its maps 0 to 3 and settings from the sub-mesh's own material (its
// map 4 stays). ApplyDiffuseMaterial fills maps 1 to 4 and keeps map 0.
void ApplyEmissiveMaterial(SceneNode* node, const MaterialResource& material);
void ApplyDiffuseMaterial(SceneNode* node, const MaterialResource& material);
