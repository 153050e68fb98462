/*
 * Builds the world view's faction-specific materials inside material-table scopes of a resource
 * group: per-theme tile layers, emissive on and off pairs, and daytime, nighttime, inactive and
 * combined looks for buildings. Each Build function checks the exported materials it copies from,
 * then opens its scope. A scope that already exists yields AlreadyBuilt and is left untouched, so
 * a second call changes nothing. The copy helpers copy an inclusive range of map slots plus the
 * blend, cull, UV, shininess and fill settings. The Apply functions fold each submesh's own
 * material into one shared material and repoint the submeshes at it.
 */
#include "game/worldview/view/FactionMaterials.h"

#include <cstdio>

#include "Core/Format.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Materials/MaterialTable.h"
#include "Resources/ResourceGroup.h"
#include "Scene/ModelNode.h"
#include "Scene/SubMesh.h"
#include "game/worldview/WorldContentCatalogue.h"

namespace
{
using WorldContentCatalogue::BuildingKindName;
using WorldContentCatalogue::FactionPrefix;
using WorldContentCatalogue::FactionTextureFolder;

constexpr uint32_t kFactionCount = WorldContentCatalogue::kFactionCount;
constexpr const char* kEmissiveOff = "Graphics/Textures/World/emissive_off.tga";
// The sampler word's filter fields: minification, magnification and mip.
constexpr SamplerWord kFilterFields = 0x3Fu;

// b and c default to empty strings for patterns with fewer placeholders. The formatted text is
// copied into a String before the Format goes away.
String Named(const char* pattern, const char* a, const char* b = "", const char* c = "")
{
    return String((Format(pattern) << a << b << c).CStr());
}

// Builds folder, faction prefix, kind word and suffix into a .tga name. For example, folder F,
// prefix P, kind word K and suffix "inactive" give "FP_K_inactive.tga".
String TextureName(const char* suffix, uint32_t kind, uint32_t faction)
{
    return String((Format("{0}{1}_{2}_{3}.tga") << FactionTextureFolder(faction) << FactionPrefix(faction)
                                                << BuildingKindName(kind) << suffix)
                      .CStr());
}

// A texture of the group by its file name; a missing one is logged and left
// empty, so its map shows nothing.
TextureRef WorldTexture(const ResourceGroup* group, const String& name)
{
    // The empty StringId is passed as the scope argument.
    TextureRef texture = GetTexture(group, StringId(name), StringId());
    if (!texture.IsValid())
        std::fprintf(stderr, "World view: texture \"%s\" is missing\n", name.CStr());
    return texture;
}

void SetMapTexture(Material& material, MaterialMapSlot slot, const TextureRef& texture)
{
    // A slot the material lacks is left alone, so callers that need the texture set must create
    // the map first.
    if (MaterialMap* map = material.GetMap(slot))
        map->SetTexture(texture);
}

// The table of the scope, made now; null when it was made before.
MaterialTable* OpenScope(const ResourceGroup* group, const char* scope)
{
    // A missing manager or group also yields null, which callers report as AlreadyBuilt.
    MaterialManager* manager = GetMaterialManager();
    if (manager == nullptr || group == nullptr)
        return nullptr;
    // Scopes are identified by the hashed value of their name within the group's id.
    const uint64_t scopeId = StringId(scope).GetValue();
    if (manager->Contains(group->GetId(), scopeId))
        return nullptr;
    return manager->GetOrCreateTable(group->GetId(), scopeId);
}

// An exported material with the maps the builders write to; failure names
// what is missing.
MaterialResource Exported(const ResourceGroup* group, const char* name, const char* scope, bool needsMaps,
                          String& failure)
{
    MaterialResource material = GetMaterial(group, StringId(name), StringId(scope));
    // failure is overwritten on each call, so after several failed calls it names only the last
    // one.
    if (!material.IsValid())
        failure = Named("material \"{0}\" of \"{1}\"", name, scope);
    else if (needsMaps && !(material->HasMap(kMapDiffuse) && material->HasMap(kMapSpecular)))
        failure = Named("maps 0 and 1 of material \"{0}\" of \"{1}\"", name, scope);
    else
        return material;
    return MaterialResource();
}

void CopyMaps(const Material& source, Material& destination, uint32_t first, uint32_t last)
{
    // The range is inclusive, so first equal to last copies one slot. A slot the source lacks is
    // skipped, and the destination keeps whatever it had there.
    for (uint32_t slot = first; slot <= last; ++slot)
    {
        const MaterialMap* from = source.GetMap(static_cast<MaterialMapSlot>(slot));
        if (from == nullptr)
            continue;
        MaterialMap* to = destination.CreateMap(static_cast<MaterialMapSlot>(slot));
        to->SetTexture(from->GetTexture());
        // The copy keeps the destination's bits outside the filter fields and takes only the
        // source's filter bits. For example, a destination word of 0x1C0 and a source word of 0x2A
        // give 0x1C0 | 0x2A = 0x1EA.
        to->SetSamplerWord((to->GetSamplerWord() & ~kFilterFields) |
                           (from->GetSamplerWord() & kFilterFields));
    }
}

// The shininess is passed in rather than copied: CloneMaterial and CopyMaterialExceptEmissive pass
// the source's, while CopyMaterial and CopyMaterialExceptDiffuse pass 0.
void CopySettings(const Material& source, Material& destination, float shininess)
{
    destination.SetBlendMode(source.GetBlendMode());
    destination.SetCullMode(source.GetCullMode());
    // One pair of scratch floats carries each UV offset and scale from getter to setter in turn.
    float u = 0.0f;
    float v = 0.0f;
    source.GetDiffuseSpecularUVOffset(u, v);
    destination.SetDiffuseSpecularUVOffset(u, v);
    source.GetDiffuseSpecularUVScale(u, v);
    destination.SetDiffuseSpecularUVScale(u, v);
    source.GetOpacityUVOffset(u, v);
    destination.SetOpacityUVOffset(u, v);
    source.GetOpacityUVScale(u, v);
    destination.SetOpacityUVScale(u, v);
    destination.SetShininess(shininess);
    destination.SetFillMode(source.GetFillMode());
}

// One exported material to build from, identified by faction index, building kind, scope name and
// material name within that scope.
struct BuildingRow
{
    uint32_t faction;
    uint32_t kind;
    const char* scope;
    const char* material;
};

// All 20 rows, five kinds for each of four faction indices, are checked before the building scope
// is opened.
const BuildingRow kBuildingRows[] = {
    {3, kBuildingHarvester, "cartel_harvester", "cartel_harvester_harvester_shader"},
    {3, kBuildingBarrack, "cartel_barrack", "cannonbarrack_shader"},
    {3, kBuildingCannon, "cartel_cannon", "cannonbarrack_shader"},
    {3, kBuildingCannonBarrack, "cartel_cannonbarrack", "cannonbarrack_shader"},
    {3, kBuildingWalker, "cartel_walker", "DrixBasicMaterial3"},
    {1, kBuildingHarvester, "empire_harvester", "harvester_shader"},
    {1, kBuildingBarrack, "empire_barrack", "cannonbarrack_shader"},
    {1, kBuildingCannon, "empire_cannon", "cannonbarrack_shader"},
    {1, kBuildingCannonBarrack, "empire_cannonbarrack", "cannonbarrack_shader"},
    {1, kBuildingWalker, "empire_walker", "walker_DrixBasicMaterial1"},
    {0, kBuildingHarvester, "kangaroo_harvester", "harvester_shader"},
    {0, kBuildingBarrack, "kangaroo_barrack", "cannonbarrack_shader"},
    {0, kBuildingCannon, "kangaroo_cannon", "cannonbarrack_shader"},
    {0, kBuildingCannonBarrack, "kangaroo_cannonbarrack", "cannonbarrack_shader"},
    {0, kBuildingWalker, "kangaroo_walker", "DrixBasicMaterial2"},
    {2, kBuildingHarvester, "pirates_harvester", "pirates_harvester_idle_harvester_shader"},
    {2, kBuildingBarrack, "pirates_barrack", "cannonbarrack_shader"},
    {2, kBuildingCannon, "pirates_cannon", "cannonbarrack_shader"},
    {2, kBuildingCannonBarrack, "pirates_cannonbarrack", "cannonbarrack_shader"},
    {2, kBuildingWalker, "pirates_walker", "DrixBasicMaterial4"},
};

// The daytime, nighttime and inactive looks of one faction's building or
// walker from its exported material, whose own self-illumination is cleared.
void BuildStateMaterials(const ResourceGroup* group, MaterialTable& table, Material& source, uint32_t faction,
                         uint32_t kind)
{
    const TextureRef emissiveOff = WorldTexture(group, String(kEmissiveOff));
    // Creating the slot on the source makes CopyMaps create it in each copy. Without it,
    // SetMapTexture would find no self-illumination map and skip the texture.
    source.CreateMap(kMapSelfIllumination);
    const char* prefix = FactionPrefix(faction);
    const char* word = BuildingKindName(kind);

    // Each look is named "{prefix}_{kind word}_{state}", and BuildBuildingMaterials later looks
    // some of these names up to build the combined looks.
    MaterialResource day = MaterialManager::Create(table, StringId(Named("{0}_{1}_daytime", prefix, word)));
    CopyMaterial(source, *day.Get());
    SetMapTexture(*day.Get(), kMapSelfIllumination, emissiveOff);

    MaterialResource night =
        MaterialManager::Create(table, StringId(Named("{0}_{1}_nighttime", prefix, word)));
    CopyMaterial(source, *night.Get());
    // Only the nighttime look gets the kind's emissive texture; daytime and inactive get the
    // emissive-off texture.
    SetMapTexture(*night.Get(), kMapSelfIllumination,
                  WorldTexture(group, EmissiveTextureName(kind, faction)));

    MaterialResource inactive =
        MaterialManager::Create(table, StringId(Named("{0}_{1}_inactive", prefix, word)));
    CopyMaterial(source, *inactive.Get());
    // The inactive look also blanks the specular map with the emissive-off texture and swaps the
    // diffuse for the inactive texture.
    SetMapTexture(*inactive.Get(), kMapSpecular, emissiveOff);
    // The pirates' cannon shares the pirates' harvester's inactive look.
    const uint32_t inactiveKind = faction == 2 && kind == kBuildingCannon ? kBuildingHarvester : kind;
    SetMapTexture(*inactive.Get(), kMapDiffuse,
                  WorldTexture(group, InactiveTextureName(inactiveKind, faction)));
    SetMapTexture(*inactive.Get(), kMapSelfIllumination, emissiveOff);
}
} // namespace

const char* FactionLabelKey(uint32_t faction)
{
    static const char* const kKeys[] = {"Label_Freemen", "Label_Empire", "Label_Pirates", "Label_Cartel"};
    // Indices 0 to 3 map to the label keys in order, and an index at or above kFactionCount gives
    // an empty string.
    return faction < kFactionCount ? kKeys[faction] : "";
}

String InactiveTextureName(uint32_t kind, uint32_t faction)
{
    return TextureName("inactive", kind, faction);
}

String DiffuseTextureName(uint32_t kind, uint32_t faction)
{
    return TextureName("diffuse", kind, faction);
}

String EmissiveTextureName(uint32_t kind, uint32_t faction)
{
    return TextureName("emissive", kind, faction);
}

String FormatWithFactionName(const char* pattern, uint32_t faction)
{
    // {0} receives the faction's display name, with no range check on the faction here.
    return String((Format(pattern) << WorldContentCatalogue::FactionDisplayName(faction)).CStr());
}

ParticleConfigurationKey FactionEffectRef(const char* pattern, uint32_t faction)
{
    const StringId id(FormatWithFactionName(pattern, faction));
    // The same id fills both halves of the key, as PlayEffect does for tiles.
    return ParticleConfigurationKey{id, id};
}

MaterialResource CloneMaterial(MaterialTable& table, const Material& source, StringId name)
{
    MaterialResource material = MaterialManager::Create(table, name);
    // Copies the maps from kMapShininess through kMapSelfIllumination and keeps the source's
    // shininess.
    CopyMaps(source, *material.Get(), kMapShininess, kMapSelfIllumination);
    CopySettings(source, *material.Get(), source.GetShininess());
    return material;
}

void CopyMaterial(const Material& source, Material& destination)
{
    // Shininess is set to 0 whatever the source had.
    CopyMaps(source, destination, kMapDiffuse, kMapSelfIllumination);
    CopySettings(source, destination, 0.0f);
}

void CopyMaterialExceptEmissive(const Material& source, Material& destination)
{
    // Only slots kMapDiffuse through kMapOpacity are copied, so slots past that range keep what
    // the destination had.
    CopyMaps(source, destination, kMapDiffuse, kMapOpacity);
    CopySettings(source, destination, source.GetShininess());
}

void CopyMaterialExceptDiffuse(const Material& source, Material& destination)
{
    // The copy starts at kMapSpecular, so the destination keeps its own diffuse map.
    CopyMaps(source, destination, kMapSpecular, kMapSelfIllumination);
    CopySettings(source, destination, 0.0f);
}

MaterialBuild BuildTileLayerMaterials(const ResourceGroup* group, String& failure)
{
    // Every exported material is checked before the scope is made, so that
    // a failed build leaves nothing half made.
    const MaterialResource cracked =
        Exported(group, "DrixBasicMaterial5", "neutral_tile_cracked", false, failure);
    const MaterialResource intact = Exported(group, "DrixBasicMaterial5", "neutral_tile", false, failure);
    // Either failure returns MissingContent with failure naming the last missing material. No
    // scope exists yet, so a later call can retry.
    if (!cracked.IsValid() || !intact.IsValid())
        return MaterialBuild::MissingContent;
    MaterialTable* table = OpenScope(group, kTileLayerScope);
    if (table == nullptr)
        return MaterialBuild::AlreadyBuilt;
    // Each theme suffix yields a cracked and an intact clone. The cracked clone gets layer 1 and
    // the cracked specular; the intact clone gets layer 2 and the plain specular.
    for (uint32_t theme = 0; theme < WorldContentCatalogue::kThemeCount; ++theme)
    {
        const char* suffix = WorldContentCatalogue::ThemeSuffix(theme);
        const TextureRef layer2 =
            WorldTexture(group, Named("Graphics/Textures/World/tile_layer_2{0}.tga", suffix));
        const TextureRef specular =
            WorldTexture(group, Named("Graphics/Textures/World/tile_layer_specular{0}.tga", suffix));
        const TextureRef layer1 =
            WorldTexture(group, Named("Graphics/Textures/World/tile_layer_1{0}.tga", suffix));
        const TextureRef crackedSpecular =
            WorldTexture(group, Named("Graphics/Textures/World/tile_layer_cracked_specular{0}.tga", suffix));

        MaterialResource crackedCopy =
            CloneMaterial(*table, *cracked.Get(), StringId(Named("cracked_tile_material{0}", suffix)));
        // CreateMap is used rather than SetMapTexture because the clone may lack these slots.
        crackedCopy->CreateMap(kMapDiffuse)->SetTexture(layer1);
        crackedCopy->CreateMap(kMapSpecular)->SetTexture(crackedSpecular);
        MaterialResource intactCopy =
            CloneMaterial(*table, *intact.Get(), StringId(Named("non_cracked_tile_material{0}", suffix)));
        intactCopy->CreateMap(kMapDiffuse)->SetTexture(layer2);
        intactCopy->CreateMap(kMapSpecular)->SetTexture(specular);
    }
    return MaterialBuild::Built;
}

// Nothing is exported here, so the failure text is never written and the only outcomes are Built
// and AlreadyBuilt.
MaterialBuild BuildEmissiveMaterials(const ResourceGroup* group, String&)
{
    MaterialTable* table = OpenScope(group, kEmissiveScope);
    if (table == nullptr)
        return MaterialBuild::AlreadyBuilt;
    const TextureRef emissiveOff = WorldTexture(group, String(kEmissiveOff));
    for (uint32_t faction = 0; faction < kFactionCount; ++faction)
    {
        // For every faction, each kind from kBuildingCannonBarrack through kBuildingTaxi inclusive
        // gets an "_emissive_on" material with its emissive texture and an "_emissive_off" one
        // with the shared off texture.
        for (uint32_t kind = kBuildingCannonBarrack; kind <= kBuildingTaxi; ++kind)
        {
            const char* prefix = FactionPrefix(faction);
            const char* word = BuildingKindName(kind);
            MaterialResource on =
                MaterialManager::Create(*table, StringId(Named("{0}_{1}_emissive_on", prefix, word)));
            on->CreateMap(kMapSelfIllumination)
                ->SetTexture(WorldTexture(group, EmissiveTextureName(kind, faction)));
            MaterialResource off =
                MaterialManager::Create(*table, StringId(Named("{0}_{1}_emissive_off", prefix, word)));
            off->CreateMap(kMapSelfIllumination)->SetTexture(emissiveOff);
        }
    }
    return MaterialBuild::Built;
}

MaterialBuild BuildBuildingMaterials(const ResourceGroup* group, String& failure)
{
    // The resources are held until the table is filled, and a missing row returns before the scope
    // is opened.
    MaterialResource sources[sizeof(kBuildingRows) / sizeof(kBuildingRows[0])];
    for (size_t i = 0; i < sizeof(kBuildingRows) / sizeof(kBuildingRows[0]); ++i)
    {
        sources[i] = Exported(group, kBuildingRows[i].material, kBuildingRows[i].scope, true, failure);
        if (!sources[i].IsValid())
            return MaterialBuild::MissingContent;
    }
    MaterialTable* table = OpenScope(group, kBuildingMaterialScope);
    if (table == nullptr)
        return MaterialBuild::AlreadyBuilt;
    // The state materials must exist before the combination loop below, because that loop finds
    // its sources in this table by name.
    for (size_t i = 0; i < sizeof(kBuildingRows) / sizeof(kBuildingRows[0]); ++i)
        BuildStateMaterials(group, *table, *sources[i].Get(), kBuildingRows[i].faction,
                            kBuildingRows[i].kind);

    // A tile with a cannon and a barrack of which one has acted: the other
    // building's inactive texture over the acting one's look.
    static const struct
    {
        const char* name;
        const char* copiedFrom;
        uint32_t inactiveKind;
    } kCombinations[] = {
        {"inactive_daytime", "barrack_daytime", kBuildingCannon},
        {"inactive_nighttime", "barrack_nighttime", kBuildingCannon},
        {"daytime_inactive", "cannon_daytime", kBuildingBarrack},
        {"nighttime_inactive", "cannon_nighttime", kBuildingBarrack},
    };
    for (uint32_t faction = 0; faction < kFactionCount; ++faction)
    {
        const char* prefix = FactionPrefix(faction);
        for (const auto& combination : kCombinations)
        {
            // The source is looked up as "{prefix}_{copiedFrom}", so it is found only when the
            // kind word from BuildStateMaterials matches, for example "{prefix}_barrack_daytime".
            const MaterialResource source =
                table->Find(StringId(Named("{0}_{1}", prefix, combination.copiedFrom)));
            MaterialResource material = MaterialManager::Create(
                *table, StringId(Named("{0}_cannonbarrack_{1}", prefix, combination.name)));
            if (!source.IsValid())
                continue;
            CopyMaterial(*source.Get(), *material.Get());
            // The diffuse is replaced by the other building's inactive texture named in the row.
            SetMapTexture(*material.Get(), kMapDiffuse,
                          WorldTexture(group, InactiveTextureName(combination.inactiveKind, faction)));
        }
    }
    return MaterialBuild::Built;
}

namespace
{
// Recurses through the subtree. For each submesh, its own material is copied into the shared one,
// unless it already is the shared one, and then the submesh is pointed at reference. When several
// submeshes differ, the last one copied decides the shared material's copied slots and settings.
void ApplyToModels(SceneNode* node, Material& material, void (*copy)(const Material&, Material&),
                   const MaterialResource& reference)
{
    if (node == nullptr)
        return;
    for (SceneNode* child : node->GetModelNodes())
    {
        ModelNode* model = static_cast<ModelNode*>(child);
        for (SubMesh* const* it = model->SubMeshesBegin(); it != model->SubMeshesEnd(); ++it)
        {
            if (const Material* own = (*it)->GetMaterial(); own != nullptr && own != &material)
                copy(*own, material);
            (*it)->SetMaterial(reference.GetHandle());
        }
    }
    for (SceneNode* child : node->GetChildren())
        ApplyToModels(child, material, copy, reference);
}
} // namespace

void ApplyEmissiveMaterial(SceneNode* node, const MaterialResource& material)
{
    // An invalid material leaves the subtree unchanged.
    if (material.IsValid())
        ApplyToModels(node, *material.Get(), &CopyMaterialExceptEmissive, material);
}

void ApplyDiffuseMaterial(SceneNode* node, const MaterialResource& material)
{
    // The diffuse slot of the shared material is never overwritten, so the diffuse set on it when
    // it was built survives while other maps come from the models.
    if (material.IsValid())
        ApplyToModels(node, *material.Get(), &CopyMaterialExceptDiffuse, material);
}
