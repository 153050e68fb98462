// Materials: the package record, the manager's tables and look-up order,
// loading through the content loader, and what BindMaterial sets.

#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/BindMaterial.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/RenderDevice.h"

#include "Content/ResourceFile.h"
#include "Content/ResourceRecordKind.h"
#include "Drix/Content/ContentTestBed.h"
#include "FileSystem/FileSystem.h"
#include "fakes/RecordingGpuDevice.h"
#include "fakes/RecordingResourceFileListener.h"
#include "tools/contentc/PackageWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

// A material record: state word 0x119 (additive, cull off, depth test and
// write), diffuse-specular transform (2, 0.5, 0.25, 0), opacity transform
// (1, 1, 0, -1), a diffuse, a shininess and a self-illumination texture,
// shininess 20.
const std::vector<uint8_t> kGoldenRecord = {
    0x19, 0x01, 0x00, 0x00,                                                                      // state word
    0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0,    0,    0,    0, // uv 0
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0,    0,    0,    0,    0x00, 0x00, 0x80, 0xBF, // uv 1
    0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,                                                 // diffuse
    0,    0,    0,    0,    0,    0,    0,    0,    // specular
    0x0A, 0,    0,    0,    0,    0,    0,    0,    // shininess
    0,    0,    0,    0,    0,    0,    0,    0,    // opacity
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // self-illumination
    0x00, 0x00, 0xA0, 0x41,                         // shininess 20
};

// Layout: a 4-byte state word, two 16-byte transforms, five 8-byte texture ids from byte 36, and a
// 4-byte shininess, 80 bytes in all.
TEST(MaterialRecord, GoldenBytesLoadIntoFieldsAndLinkRequests)
{
    ASSERT_EQ(kGoldenRecord.size(), Material::kRecordSize);
    Material material(StringId(5));
    Vector<ResourceLink> links;
    ByteReader reader(kGoldenRecord.data(), kGoldenRecord.size());
    ASSERT_TRUE(material.Load(reader, links));
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_EQ(material.GetStateWord(), 0x119u);
    EXPECT_EQ(material.GetBlendMode(), 1u);
    EXPECT_EQ(material.GetCullMode(), 3u);
    float u = 0, v = 0;
    // The scale is the first two floats of transform 0 (2, 0.5), and the offset is the last two
    // (0.25, 0).
    material.GetDiffuseSpecularUVScale(u, v);
    EXPECT_EQ(u, 2.0f);
    EXPECT_EQ(v, 0.5f);
    material.GetDiffuseSpecularUVOffset(u, v);
    EXPECT_EQ(u, 0.25f);
    EXPECT_EQ(v, 0.0f);
    // The opacity offset's v is the fourth float of transform 1: -1.
    material.GetOpacityUVOffset(u, v);
    EXPECT_EQ(v, -1.0f);
    EXPECT_EQ(material.GetShininess(), 20.0f);

    // Maps exist for exactly the non-zero ids, in slot order diffuse, specular, shininess,
    // opacity, self-illumination.
    const bool expectedMaps[5] = {true, false, true, false, true};
    for (uint32_t slot = 0; slot < 5; ++slot)
        EXPECT_EQ(material.HasMap(MaterialMapSlot(slot)), expectedMaps[slot]) << MaterialMapSlotName(slot);
    // One link per present map, in slot order and scope 0, each aimed at that map's texture slot.
    ASSERT_EQ(links.Size(), 3u);
    const uint64_t ids[3] = {0x1122334455667788ull, 0x0Aull, 0x0102030405060708ull};
    const MaterialMapSlot slots[3] = {kMapDiffuse, kMapShininess, kMapSelfIllumination};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(links[i].nameId, ids[i]);
        EXPECT_EQ(links[i].scopeId, 0u);
        EXPECT_EQ(links[i].target, material.GetMap(slots[i])->GetTextureSlot());
        // Maps made by Load get the same sampler word a newly created map has (see the next test).
        EXPECT_EQ(material.GetMap(slots[i])->GetSamplerWord(), 0x8015u);
    }

    // A short record fails as a whole: no field, map or link changes.
    Material damaged(StringId(6));
    Vector<ResourceLink> none;
    ByteReader shortReader(kGoldenRecord.data(), kGoldenRecord.size() - 1);
    EXPECT_FALSE(damaged.Load(shortReader, none));
    EXPECT_TRUE(shortReader.HasFailed());
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_FALSE(damaged.HasMap(kMapDiffuse));
    EXPECT_EQ(damaged.GetStateWord(), 0u);

    // Zero ids: no maps, and maps of an earlier load are dropped.
    std::vector<uint8_t> noMaps = kGoldenRecord;
    // Bytes 36 to 75 are the five ids, 8 bytes each after the state word and the two transforms.
    std::fill(noMaps.begin() + 36, noMaps.begin() + 76, 0);
    ByteReader again(noMaps.data(), noMaps.size());
    // This reloads the material that already has three maps.
    ASSERT_TRUE(material.Load(again, none));
    for (uint32_t slot = 0; slot < 5; ++slot)
        EXPECT_FALSE(material.HasMap(MaterialMapSlot(slot)));
    EXPECT_EQ(none.Size(), 0u);
}

TEST(MaterialRecord, SlotNamesSettersAndNewMaps)
{
    EXPECT_STREQ(MaterialMapSlotName(0), "Material::Map_Diffuse");
    EXPECT_STREQ(MaterialMapSlotName(4), "Material::Map_SelfIllumination");
    // Slot names stop at 4, and a higher slot gives null rather than a string.
    EXPECT_EQ(MaterialMapSlotName(5), nullptr);

    Material material(StringId(1));
    material.SetCullMode(3);
    material.SetBlendMode(1);
    // Cull mode 3 lands in bits 3 and 4 (3 << 3 = 0x18) and blend mode 1 in the low bits: 0x18 |
    // 0x01 = 0x19.
    EXPECT_EQ(material.GetStateWord(), 0x19u);
    material.SetBlendMode(3);
    // Blend is replaced, not combined: 0x18 | 0x03 = 0x1B.
    EXPECT_EQ(material.GetStateWord(), 0x1Bu);
    material.SetFillMode(1);
    // Fill mode 1 adds 0x20: 0x1B | 0x20 = 0x3B.
    EXPECT_EQ(material.GetStateWord(), 0x3Bu);
    material.SetCullMode(0);
    // Cull 0 clears only its own bits: 0x3B & ~0x18 = 0x23.
    EXPECT_EQ(material.GetStateWord(), 0x23u);

    MaterialMap* map = material.CreateMap(kMapSpecular);
    map->SetSamplerWord(0x1234);
    // CreateMap on an occupied slot replaces the map with a fresh one, so the earlier sampler word
    // is not carried over.
    MaterialMap* fresh = material.CreateMap(kMapSpecular);
    EXPECT_EQ(material.GetMap(kMapSpecular), fresh);
    EXPECT_EQ(fresh->GetSamplerWord(), 0x8015u);
    EXPECT_EQ(fresh->GetBinding().texture, nullptr);
    // A slot past the five gives null.
    EXPECT_EQ(material.GetMap(MaterialMapSlot(7)), nullptr);
}

class MaterialManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is created before the groups and destroyed after the root is reset in
        // TearDown, so no group outlives it.
        CreateMaterialManager();
        m_root = ResourceGroup::CreateRoot(StringId("Game").GetValue());
        m_child = m_root->CreateChild(StringId("Level").GetValue());
    }
    void TearDown() override
    {
        m_root.Reset();
        DestroyMaterialManager();
    }

    // Makes the group's table for the scope if needed, then creates the named material in it.
    // Create replaces any earlier material of that name.
    MaterialResource Add(ResourceGroup* group, uint64_t scope, const char* name)
    {
        MaterialTable* table = GetMaterialManager()->GetOrCreateTable(group->GetId(), scope);
        return MaterialManager::Create(*table, StringId(name));
    }

    OwnerPtr<ResourceGroup> m_root;
    ResourceGroup* m_child = nullptr;
};

TEST_F(MaterialManagerTest, GetMaterialFallsBackToScopeZeroAndThenTheParentGroup)
{
    const StringId scope("Tiles");
    MaterialResource own = Add(m_child, scope.GetValue(), "grass");
    MaterialResource fallback = Add(m_child, 0, "rock");
    MaterialResource parent = Add(m_root.Get(), 0, "water");
    // A second grass in the child's scope 0, which the scoped grass must hide.
    Add(m_child, 0, "grass");

    struct Case
    {
        const char* name;
        Material* expected;
    };
    // Lookup order: the child's scope, then the child's scope 0, then the parent. A name found in
    // none gives null.
    const Case cases[] = {
        {"grass", own.Get()}, {"rock", fallback.Get()}, {"water", parent.Get()}, {"lava", nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(GetMaterial(m_child, StringId(c.name), scope).Get(), c.expected) << c.name;
    EXPECT_FALSE(GetMaterial(m_root.Get(), StringId("rock"), scope).IsValid())
        << "a child's table is not seen";

    // A table removed empties the resources others hold; the look-up then
    // reaches scope 0.
    GetMaterialManager()->RemoveTable(m_child->GetId(), scope.GetValue());
    EXPECT_FALSE(own.IsValid());
    // Now the scope-0 grass added earlier answers.
    EXPECT_NE(GetMaterial(m_child, StringId("grass"), scope).Get(), nullptr);
    EXPECT_FALSE(GetMaterialManager()->Contains(m_child->GetId(), scope.GetValue()));
}

TEST_F(MaterialManagerTest, CreatingANameAgainReplacesItWhileHoldersKeepTheOldMaterial)
{
    MaterialResource old = Add(m_root.Get(), 0, "stone");
    old->SetShininess(7.0f);
    MaterialResource replacement = Add(m_root.Get(), 0, "stone");
    EXPECT_NE(old.Get(), replacement.Get());
    ASSERT_TRUE(old.IsValid());
    EXPECT_EQ(old->GetShininess(), 7.0f);
    EXPECT_EQ(replacement->GetShininess(), 0.0f);
    EXPECT_EQ(GetMaterial(m_root.Get(), StringId("stone"), StringId()).Get(), replacement.Get());
    // The table holds one entry per name. The replaced material lives on only through old.
    EXPECT_EQ(GetMaterialManager()->FindTable(m_root->GetId(), 0)->GetCount(), 1u);
    m_root->Unload();
    EXPECT_FALSE(old.IsValid()) << "unloading the group deletes every material of its tables";
    EXPECT_FALSE(replacement.IsValid());
}

class BindMaterialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto gpu = std::make_unique<RecordingGpuDevice>();
        m_gpu = gpu.get();
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        m_device = std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
    }

    struct Bound
    {
        RenderStateWord state;
        std::array<SamplerCacheEntry, 5> stages;
    };
    // Binds the material, then reads the device state through a snapshot: the render state and the
    // first five sampler stages, one per map slot. The snapshot is deleted before returning.
    Bound Bind(const Material& material)
    {
        BindMaterial(*m_device, material);
        StateSnapshot* snapshot = m_device->CaptureStateSnapshot();
        Bound bound{snapshot->renderState, {}};
        std::copy(snapshot->samplers.begin(), snapshot->samplers.begin() + 5, bound.stages.begin());
        m_device->DeleteStateSnapshot(snapshot);
        return bound;
    }
    // Default texture 0 is the white one and 1 the black one, as the stages below expect.
    Texture* White() { return m_device->GetDefaultTexture(0); }
    Texture* Black() { return m_device->GetDefaultTexture(1); }

    RecordingGpuDevice* m_gpu = nullptr;
    std::unique_ptr<RenderDevice> m_device;
};

TEST_F(BindMaterialTest, ExponentStateTransformsAndStagesFollowTheMaps)
{
    Texture shine(StringId("Graphics/Textures/glans.tga"), 4, 4, kTextureA8R8G8B8);
    Texture black(StringId("Graphics/Textures/zwart.tga"), 4, 4, kTextureA8R8G8B8);
    Texture diffuse(StringId("diffuse"), 4, 4, kTextureA8R8G8B8);
    enum ShininessMap
    {
        kNone,
        kShine,
        kBlack,
        kUnloaded
    };
    struct Case
    {
        const char* name;
        ShininessMap map;
        float exponent;
        Texture* stage2;
        SamplerWord word2;
    };
    // The exponent is shininess 20 plus 1 (21) when a shininess map is present and not the black
    // texture, which differs from the shine texture only by name. A map whose texture is not
    // loaded still counts: exponent 21, stage 2 empty, with the map's own sampler word.
    const Case cases[] = {
        {"no shininess map", kNone, 1.0f, White(), 0x8015},
        {"shininess map", kShine, 21.0f, &shine, 0x8015},
        {"black shininess map", kBlack, 1.0f, &black, 0x8015},
        {"shininess map not loaded", kUnloaded, 21.0f, nullptr, 0x8255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Material material(StringId(1));
        material.SetShininess(20.0f);
        material.SetBlendMode(kBlendAlpha);
        material.SetDiffuseSpecularUVScale(2.0f, 3.0f);
        material.SetOpacityUVOffset(0.5f, 0.25f);
        material.CreateMap(kMapDiffuse)->SetTexture(TextureRef::Make(&diffuse));
        if (c.map != kNone)
        {
            MaterialMap* map = material.CreateMap(kMapShininess);
            if (c.map == kShine)
                map->SetTexture(TextureRef::Make(&shine));
            else if (c.map == kBlack)
                map->SetTexture(TextureRef::Make(&black));
            else
                map->SetSamplerWord(0x8255);
        }
        const Bound bound = Bind(material);
        EXPECT_EQ(bound.state, kBlendAlpha);
        EXPECT_EQ(m_gpu->vertexRegisters[21], (std::array<float, 4>{c.exponent, 0, 0, 0}));
        EXPECT_EQ(m_gpu->pixelRegisters[13], (std::array<float, 4>{c.exponent, 0, 0, 0}));
        // Register 12 carries the diffuse-specular scale and offset (2, 3, 0, 0). Register 13
        // carries the opacity scale, left at 1, 1, and the offset that was set.
        EXPECT_EQ(m_gpu->vertexRegisters[12], (std::array<float, 4>{2, 3, 0, 0}));
        EXPECT_EQ(m_gpu->vertexRegisters[13], (std::array<float, 4>{1, 1, 0.5f, 0.25f}));
        EXPECT_EQ(bound.stages[0].texture, &diffuse);
        // Stages without a map get a default: white for slots 1 and 3, black for self-illumination
        // at slot 4.
        EXPECT_EQ(bound.stages[1].texture, White());
        EXPECT_EQ(bound.stages[2].texture, c.stage2);
        EXPECT_EQ(bound.stages[2].word, c.word2);
        EXPECT_EQ(bound.stages[3].texture, White());
        EXPECT_EQ(bound.stages[4].texture, Black());
    }
}

TEST_F(BindMaterialTest, NewMaterialBindsTheDefaultTexturesAndExponentOne)
{
    Material material(StringId(2));
    material.SetShininess(50.0f);
    const Bound bound = Bind(material);
    // State 0 and exponent 1 despite shininess 50, because there is no shininess map.
    EXPECT_EQ(bound.state, 0u);
    EXPECT_EQ(m_gpu->vertexRegisters[21][0], 1.0f);
    for (uint32_t stage = 0; stage < 5; ++stage)
    {
        EXPECT_EQ(bound.stages[stage].texture, stage == 4 ? Black() : White()) << "stage " << stage;
        EXPECT_EQ(bound.stages[stage].word, 0x8015u);
    }
}

// A package whose materials name textures of the same package, of scope 0
// and of a texture that is missing, loaded by the real managers.
TEST(MaterialContentTest, PackageMaterialsGetTheirTexturesLinked)
{
    // Real texture and material managers sit behind the content loader, with a recording fake
    // device.
    ContentTestBed bed;
    CreateGpuResourceManagers();
    CreateMaterialManager();
    DeviceSettings settings;
    settings.width = 800;
    settings.height = 600;
    auto device =
        std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(new RecordingGpuDevice()));
    bed.targets.textures = GetTextureManager();
    bed.targets.materials = GetMaterialManager();
    SetContentTargets(bed.targets);

    // Copies the golden record and rewrites the ids at 36 (diffuse), 44 (specular), 52 (shininess,
    // set to 0) and 68 (self-illumination). The opacity id at 60 is already 0.
    auto record = [](uint64_t diffuse, uint64_t specular, uint64_t selfIllumination)
    {
        std::vector<uint8_t> bytes = kGoldenRecord;
        auto put = [&bytes](size_t at, uint64_t id)
        {
            // Little-endian: byte i holds bits 8i to 8i + 7 of the id.
            for (int i = 0; i < 8; ++i)
                bytes[at + i] = static_cast<uint8_t>(id >> (8 * i));
        };
        put(36, diffuse);
        put(44, specular);
        put(52, 0);
        put(68, selfIllumination);
        return bytes;
    };
    const uint64_t scope = StringId("World").GetValue();
    // grass is in scope World and glow in scope 0. Both textures are in scope 0, and missing.tga
    // is never added.
    PackageWriter package;
    package.AddRecord(uint8_t(ResourceRecordKind::Material),
                      {{scope, StringId("grass").GetValue(),
                        record(StringId("grass.tga").GetValue(), StringId("spec.tga").GetValue(), 0)},
                       {0, StringId("glow").GetValue(), record(0, 0, StringId("missing.tga").GetValue())}});
    package.AddRecord(uint8_t(ResourceRecordKind::Texture), {{0, StringId("grass.tga").GetValue(), {1, 2}},
                                                             {0, StringId("spec.tga").GetValue(), {3, 4}}});
    bed.io.AddFile("package", package.Build());
    const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
    LoadResourceFile(bed.group.Get(), "package", WeakPtr<ResourceFileListener>(listener), device.get());
    // Pumps FileSystem::Update until the listener is called. The bound makes a load that never
    // finishes fail instead of looping forever.
    for (int i = 0; i < 100000 && listener->calls == 0; ++i)
        FileSystem::Update();
    ASSERT_EQ(listener->calls, 1);
    EXPECT_TRUE(listener->lastLoaded);

    // grass comes from the World table, and glow through the fallback to scope 0.
    MaterialResource grass = GetMaterial(bed.group.Get(), StringId("grass"), StringId("World"));
    ASSERT_TRUE(grass.IsValid());
    ASSERT_NE(grass->GetMap(kMapDiffuse)->GetTexture().Get(), nullptr);
    EXPECT_EQ(grass->GetMap(kMapDiffuse)->GetTexture()->GetName(), StringId("grass.tga"));
    EXPECT_EQ(grass->GetMap(kMapSpecular)->GetTexture()->GetName(), StringId("spec.tga"));
    EXPECT_NE(grass->GetMap(kMapDiffuse)->GetBinding().texture->GetGpuTexture(), nullptr);
    MaterialResource glow = GetMaterial(bed.group.Get(), StringId("glow"), StringId("World"));
    ASSERT_TRUE(glow.IsValid());
    ASSERT_TRUE(glow->HasMap(kMapSelfIllumination));
    // The map exists for the missing texture, but nothing is bound to it.
    EXPECT_EQ(glow->GetMap(kMapSelfIllumination)->GetBinding().texture, nullptr) << "missing texture";

    bed.group.Reset();
    device.reset();
    DestroyMaterialManager();
    DestroyGpuResourceManagers();
}

// A short material record fails the package's load.
TEST(MaterialContentTest, ShortRecordFailsTheLoad)
{
    ContentTestBed bed;
    CreateMaterialManager();
    bed.targets.materials = GetMaterialManager();
    SetContentTargets(bed.targets);
    PackageWriter package;
    // Four bytes short, so the final shininess float is cut off.
    std::vector<uint8_t> shortRecord(kGoldenRecord.begin(), kGoldenRecord.end() - 4);
    package.AddRecord(uint8_t(ResourceRecordKind::Material), {{0, StringId("cut").GetValue(), shortRecord}});
    EXPECT_FALSE(bed.Load(package.Build()));

    // Straight through the load target: a short record leaves the material
    // already stored under its name.
    MaterialTable* table = GetMaterialManager()->GetOrCreateTable(7, 0);
    MaterialResource kept = MaterialManager::Create(*table, StringId("kept"));
    Vector<ResourceLink> links;
    ByteReader reader(shortRecord.data(), shortRecord.size());
    EXPECT_FALSE(GetMaterialManager()->CreateMaterial(7, 0, StringId("kept").GetValue(), reader, links));
    EXPECT_EQ(table->Find(StringId("kept")).Get(), kept.Get());
    bed.group.Reset();
    DestroyMaterialManager();
}

} // namespace
