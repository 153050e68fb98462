// The faction material scopes built from a small stand-in of the content: one
// empty texture per texture name of the world content catalogue, and each
// exported material of the catalogue with a diffuse and a specular map.

#include "game/worldview/view/FactionMaterials.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Materials/MaterialTable.h"
#include "Rendering/TextureTable.h"
#include "Resources/ResourceGroup.h"
#include "Scene/ModelNode.h"
#include "Scene/Scene.h"
#include "Scene/SubMesh.h"
#include "Scene/TransformNode.h"
#include "game/worldview/WorldContentCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The value MapTexture returns for a slot that has no map at all, so a case table can expect a map
// to be absent as distinct from present without a texture.
const char* const kNone = "-";

// Each test gets a fresh root group named "Game" whose texture scope 0 and material tables stand
// in for loaded content; the builders under test read only from this group.
class FactionMaterialsTest : public ::testing::Test
{
protected:
    // Managers must exist before the group and scope are made. Catalogue textures become 4x4
    // textures under their own names. Each catalogue material is exported into the table named by
    // its scope with both maps, and those maps share the two textures that Texture adds on first
    // use.
    void SetUp() override
    {
        CreateGpuResourceManagers();
        CreateMaterialManager();
        m_group = ResourceGroup::CreateRoot(MakeStringId("Game").GetValue());
        GetTextureManager()->CreateScope(GroupId(), 0, nullptr);
        // The cast relies on scope 0 having been created just above as the group's texture table.
        TextureTable* textures = static_cast<TextureTable*>(GetTextureManager()->FindScope(GroupId(), 0));
        for (const WorldContentName& name : WorldContentCatalogue::ExpandAll())
        {
            if (name.kind == WorldContentKind::Texture)
                textures->AddTexture(StringId(name.name), 4, 4);
            else if (name.kind == WorldContentKind::Material)
                AddExported(name.name.CStr(), name.scope.CStr(), true);
        }
    }

    // Reverses SetUp: the group's materials and textures are unloaded while the managers still
    // exist, and only then is the group released and the managers destroyed.
    void TearDown() override
    {
        GetMaterialManager()->OnGroupUnloaded(GroupId());
        GetTextureManager()->OnGroupUnloaded(GroupId());
        m_group.Reset();
        DestroyMaterialManager();
        DestroyGpuResourceManagers();
    }

    // Valid only between SetUp and the Reset in TearDown, since it dereferences m_group.
    uint64_t GroupId() const { return m_group->GetId(); }

    // Gets or creates the table keyed by the group and the scope's string id, so exporting twice
    // into one scope shares a table. With withMaps false the diffuse and specular slots stay
    // empty, which the missing-content test relies on.
    MaterialResource AddExported(const char* name, const char* scope, bool withMaps)
    {
        MaterialTable* table = GetMaterialManager()->GetOrCreateTable(GroupId(), StringId(scope).GetValue());
        MaterialResource material = MaterialManager::Create(*table, StringId(name));
        if (withMaps)
        {
            material->CreateMap(kMapDiffuse)->SetTexture(Texture("exported_diffuse.tga"));
            material->CreateMap(kMapSpecular)->SetTexture(Texture("exported_specular.tga"));
        }
        // Every export gets a self-illumination map without a texture and shininess 12. The 12
        // lets tests tell copies that keep the exported shininess from building looks, which read
        // 0.
        material->CreateMap(kMapSelfIllumination);
        material->SetShininess(12.0f);
        return material;
    }

    // Find-or-add, so every call with one name returns the same texture; the exported materials
    // therefore all point at a single "exported_diffuse.tga" and a single "exported_specular.tga".
    TextureRef Texture(const char* name)
    {
        TextureTable* textures = static_cast<TextureTable*>(GetTextureManager()->FindScope(GroupId(), 0));
        TextureRef texture = textures->Find(StringId(name));
        return texture.IsValid() ? texture : textures->AddTexture(StringId(name), 4, 4);
    }

    // Takes the scope first, but passes the name before the scope to GetMaterial.
    MaterialResource Find(const char* scope, const std::string& name)
    {
        return GetMaterial(m_group.Get(), StringId(name.c_str()), StringId(scope));
    }

    // The name of the texture on a map: "-" without the map, "" for a map
    // without texture.
    static std::string MapTexture(const Material& material, MaterialMapSlot slot)
    {
        // The lookup order decides the result: no map gives "-", a map without a texture gives "",
        // a catalogue texture gives its catalogue name, the two shared export textures give their
        // own names, and any other texture gives "?".
        const MaterialMap* map = material.GetMap(slot);
        if (map == nullptr)
            return kNone;
        const TextureRef texture = map->GetTexture();
        if (!texture.IsValid())
            return "";
        // Scans the whole catalogue on every call, matching by string id against the texture's
        // name.
        for (const WorldContentName& name : WorldContentCatalogue::ExpandAll())
        {
            if (name.kind == WorldContentKind::Texture && StringId(name.name) == texture->GetName())
                return name.name.CStr();
        }
        return texture->GetName() == StringId("exported_diffuse.tga")    ? "exported_diffuse.tga"
               : texture->GetName() == StringId("exported_specular.tga") ? "exported_specular.tga"
                                                                         : "?";
    }

    // Owns the root group; reset in TearDown after the managers have unloaded its content.
    OwnerPtr<ResourceGroup> m_group;
};

TEST_F(FactionMaterialsTest, BuildingLooksTakeTheirTexturesByName)
{
    String failure;
    ASSERT_EQ(BuildBuildingMaterials(m_group.Get(), failure), MaterialBuild::Built) << failure.CStr();

    const struct
    {
        const char* material;
        // One expected texture name per map slot, indexed by slot number just as the loop below
        // reads it.
        const char* maps[5];
    } cases[] = {
        {"empire_cannon_daytime",
         {"exported_diffuse.tga", "exported_specular.tga", kNone, kNone,
          "Graphics/Textures/World/emissive_off.tga"}},
        {"empire_cannon_nighttime",
         {"exported_diffuse.tga", "exported_specular.tga", kNone, kNone,
          "Graphics/Textures/Empire/empire_cannon_emissive.tga"}},
        {"empire_cannon_inactive",
         {"Graphics/Textures/Empire/empire_cannon_inactive.tga", "Graphics/Textures/World/emissive_off.tga",
          kNone, kNone, "Graphics/Textures/World/emissive_off.tga"}},
        // The pirates' cannon wears the pirates' harvester's inactive look.
        {"pirates_cannon_inactive",
         {"Graphics/Textures/Pirates/pirates_harvester_inactive.tga",
          "Graphics/Textures/World/emissive_off.tga", kNone, kNone,
          "Graphics/Textures/World/emissive_off.tga"}},
        {"cartel_walker_nighttime",
         {"exported_diffuse.tga", "exported_specular.tga", kNone, kNone,
          "Graphics/Textures/Cartel/cartel_walker_emissive.tga"}},
        // A cannon beside a barrack, one of them inactive.
        {"empire_cannonbarrack_inactive_daytime",
         {"Graphics/Textures/Empire/empire_cannon_inactive.tga", "exported_specular.tga", kNone, kNone,
          "Graphics/Textures/World/emissive_off.tga"}},
        {"kangaroo_cannonbarrack_nighttime_inactive",
         {"Graphics/Textures/Kangaroo/kangaroo_barrack_inactive.tga", "exported_specular.tga", kNone, kNone,
          "Graphics/Textures/Kangaroo/kangaroo_cannon_emissive.tga"}},
    };
    for (const auto& c : cases)
    {
        const MaterialResource material = Find(kBuildingMaterialScope, c.material);
        ASSERT_TRUE(material.IsValid()) << c.material;
        for (uint32_t slot = 0; slot < kMaterialMapSlotCount; ++slot)
            EXPECT_EQ(MapTexture(*material.Get(), static_cast<MaterialMapSlot>(slot)), c.maps[slot])
                << c.material << " map " << slot;
        // Building looks read shininess 0, not the 12 of the exported materials they draw on.
        EXPECT_EQ(material->GetShininess(), 0.0f) << c.material;
    }
    MaterialTable* table =
        GetMaterialManager()->FindTable(GroupId(), StringId(kBuildingMaterialScope).GetValue());
    // The count of materials the build put into the building scope.
    EXPECT_EQ(table->GetCount(), 76u);

    // Every exported material lost its own self-illumination.
    const MaterialResource exported = Find("pirates_harvester", "pirates_harvester_idle_harvester_shader");
    // An empty string means the exported material still has its self-illumination map, but the map
    // holds no texture.
    EXPECT_EQ(MapTexture(*exported.Get(), kMapSelfIllumination), "");

    // The scope is built once per group.
    EXPECT_EQ(BuildBuildingMaterials(m_group.Get(), failure), MaterialBuild::AlreadyBuilt);
    // A second build reports AlreadyBuilt and leaves the count at 76, so nothing is added twice.
    EXPECT_EQ(table->GetCount(), 76u);
}

TEST_F(FactionMaterialsTest, TileLayersAndEmissiveScopesPerTheme)
{
    String failure;
    ASSERT_EQ(BuildTileLayerMaterials(m_group.Get(), failure), MaterialBuild::Built);
    ASSERT_EQ(BuildEmissiveMaterials(m_group.Get(), failure), MaterialBuild::Built);
    const struct
    {
        const char* scope;
        const char* material;
        MaterialMapSlot slot;
        // The expected name as MapTexture reports it, so kNone here expects the slot to have no
        // map at all.
        const char* texture;
    } cases[] = {
        {kTileLayerScope, "cracked_tile_material", kMapDiffuse, "Graphics/Textures/World/tile_layer_1.tga"},
        {kTileLayerScope, "cracked_tile_material_snow", kMapSpecular,
         "Graphics/Textures/World/tile_layer_cracked_specular_snow.tga"},
        {kTileLayerScope, "non_cracked_tile_material_rock", kMapDiffuse,
         "Graphics/Textures/World/tile_layer_2_rock.tga"},
        {kEmissiveScope, "cartel_taxi_emissive_on", kMapSelfIllumination,
         "Graphics/Textures/Cartel/cartel_taxi_emissive.tga"},
        {kEmissiveScope, "kangaroo_cannonbarrack_emissive_off", kMapSelfIllumination,
         "Graphics/Textures/World/emissive_off.tga"},
        {kEmissiveScope, "kangaroo_cannonbarrack_emissive_off", kMapDiffuse, kNone},
    };
    for (const auto& c : cases)
    {
        const MaterialResource material = Find(c.scope, c.material);
        ASSERT_TRUE(material.IsValid()) << c.material;
        EXPECT_EQ(MapTexture(*material.Get(), c.slot), c.texture) << c.material;
    }
    // The count of materials the build put into the emissive scope.
    EXPECT_EQ(GetMaterialManager()->FindTable(GroupId(), StringId(kEmissiveScope).GetValue())->GetCount(),
              32u);
    // The tile copies keep the exported shininess.
    EXPECT_EQ(Find(kTileLayerScope, "cracked_tile_material")->GetShininess(), 12.0f);
}

TEST_F(FactionMaterialsTest, MissingExportedContentIsNamedAndBuildsNothing)
{
    // An exported material without its diffuse and specular maps, then one
    // that is gone altogether.
    AddExported("cannonbarrack_shader", "empire_cannon", false);
    String failure;
    EXPECT_EQ(BuildBuildingMaterials(m_group.Get(), failure), MaterialBuild::MissingContent);
    // Maps 0 and 1 are the diffuse and specular slots that AddExported skipped for this material.
    EXPECT_NE(std::string(failure.CStr())
                  .find("maps 0 and 1 of material \"cannonbarrack_shader\" of \"empire_cannon\""),
              std::string::npos)
        << failure.CStr();
    // Dropping the "neutral_tile" table makes the tile-layer build miss that content, and the
    // failure text must name it.
    GetMaterialManager()->RemoveTable(GroupId(), StringId("neutral_tile").GetValue());
    EXPECT_EQ(BuildTileLayerMaterials(m_group.Get(), failure), MaterialBuild::MissingContent);
    EXPECT_NE(std::string(failure.CStr()).find("\"neutral_tile\""), std::string::npos) << failure.CStr();
    // A failed build leaves neither its scope's table behind.
    EXPECT_EQ(GetMaterialManager()->FindTable(GroupId(), StringId(kBuildingMaterialScope).GetValue()),
              nullptr);
    EXPECT_EQ(GetMaterialManager()->FindTable(GroupId(), StringId(kTileLayerScope).GetValue()), nullptr);
}

TEST_F(FactionMaterialsTest, EmissiveMaterialTakesEachModelsLookButItsOwnGlow)
{
    String failure;
    ASSERT_EQ(BuildEmissiveMaterials(m_group.Get(), failure), MaterialBuild::Built);
    const MaterialResource glow = Find(kEmissiveScope, "empire_taxi_emissive_off");

    // A model node under a transform with no models of its own.
    Scene scene(StringId("scene"), nullptr, nullptr);
    SceneNode* holder = scene.GetRoot()->CreateChildOfKind(0, StringId("holder"));
    ModelNode* model = static_cast<ModelNode*>(holder->CreateChildOfKind(1, StringId("model")));
    const MaterialResource own = AddExported("taxi_shader", "empire_taxi", true);
    // Blend mode 2 on the model's own material, checked on the glow material afterwards to show
    // the look was taken from the model.
    own->SetBlendMode(2);
    SubMesh* first = model->CreateSubMesh(StringId("a"));
    SubMesh* second = model->CreateSubMesh(StringId("b"));
    // Both submeshes share one material, so both must be switched to the same glow material.
    first->SetMaterial(own.GetHandle());
    second->SetMaterial(own.GetHandle());

    // Applied from the scene root, it must reach the model through the holder. The checks after it
    // show the glow material takes diffuse, specular, blend mode and shininess from the submeshes'
    // material, yet keeps its own emissive_off self-illumination.
    ApplyEmissiveMaterial(scene.GetRoot(), glow);
    EXPECT_EQ(first->GetMaterial(), glow.Get());
    EXPECT_EQ(second->GetMaterial(), glow.Get());
    EXPECT_EQ(MapTexture(*glow.Get(), kMapDiffuse), "exported_diffuse.tga");
    EXPECT_EQ(MapTexture(*glow.Get(), kMapSpecular), "exported_specular.tga");
    EXPECT_EQ(MapTexture(*glow.Get(), kMapSelfIllumination), "Graphics/Textures/World/emissive_off.tga");
    EXPECT_EQ(glow->GetBlendMode(), 2u);
    EXPECT_EQ(glow->GetShininess(), 12.0f);
}

} // namespace
