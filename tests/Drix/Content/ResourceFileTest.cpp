/*
 * Checks that packages built with PackageWriter load through LoadResourceFile into the managers a
 * ContentTestBed installs. Each record kind lands in its manager, the listener hears progress
 * after each record, empty packages and records load, and records sharing a scope fill one scope.
 * A missing file is fatal, and material texture links resolve after the last record through the
 * material's scope, scope 0 and the parent group. It also checks the root package name and the
 * resource file tag table, while GeometryData and StringTableData encode entry data in the layouts
 * the reader parses.
 */
#include "ContentTestBed.h"

#include "Content/NullResourceScope.h"
#include "Content/ResourceFile.h"
#include "Content/ResourceFileTags.h"
#include "Content/ResourceRecordKind.h"
#include "Core/ByteVector.h"
#include "Core/StringId.h"
#include "Core/WString.h"
#include "FileSystem/FileSystem.h"
#include "Resources/SerialisableManager.h"
#include "Resources/StringTableManager.h"
#include "Resources/StringTableWriter.h"
#include "fakes/RecordingResourceFileListener.h"
#include "tools/contentc/PackageWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

namespace
{

uint64_t Id(const char* text)
{
    return MakeStringId(text).GetValue();
}

// The bytes a null resource kept, as a std::vector to compare with.
std::vector<uint8_t> Std(const Vector<uint8_t>& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float value)
{
    // memcpy copies the float's bit pattern without breaking aliasing rules; the bits are then
    // written little-endian.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

// A geometry entry: header, vertex bytes (counting up from 1), then each
// index set's triangle count and indices.
std::vector<uint8_t> GeometryData(uint32_t vertexCount, uint32_t mask,
                                  const std::vector<uint32_t>& triangleCounts)
{
    std::vector<uint8_t> out(8, 0xCD); // not examined
    // Bounds are min (-1, -2, -3) then max (1, 2, 3), which the load test reads back through
    // Min().x and Max().z.
    for (float v : {-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f})
        PutFloat(out, v);
    PutU32(out, vertexCount);
    PutU32(out, uint32_t(triangleCounts.size()));
    PutU32(out, mask);
    // Widened before multiplying so a large count cannot overflow 32 bits; for mask 0x11 the
    // rock's 3 vertices take 48 bytes, 16 each.
    const size_t vertexBytes = size_t(vertexCount) * NullGeometryManager::VertexSize(mask);
    for (size_t i = 0; i < vertexBytes; ++i)
        out.push_back(static_cast<uint8_t>(i + 1));
    for (uint32_t triangles : triangleCounts)
    {
        PutU32(out, triangles);
        // Each triangle is 3 indices of 2 bytes, low byte first, with values 0, 1, 2 and onward;
        // 10 triangles give 60 bytes.
        for (uint32_t i = 0; i < triangles * 3; ++i)
        {
            out.push_back(static_cast<uint8_t>(i));
            out.push_back(0);
        }
    }
    return out;
}

std::vector<uint8_t> StringTableData(std::initializer_list<std::pair<const char*, const char16_t*>> texts)
{
    // Serialises through StringTableWriter into a ByteVector, then copies that into a std::vector
    // for PackageWriter.
    StringTableWriter writer;
    for (const auto& text : texts)
        writer.Add(Id(text.first), WString(text.second));
    ByteVector bytes;
    writer.Write(bytes);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// One record of every kind, each with a known shape.
PackageWriter EveryKind()
{
    // Seven records, one per kind; the geometry record holds two entries, and the serialisable
    // entry has no data.
    PackageWriter package;
    package.AddRecord(uint8_t(ResourceRecordKind::Texture),
                      {{Id("ui"), Id("logo"), Bytes({'I', 'M', 'G', 1, 2, 3})}});
    package.AddRecord(uint8_t(ResourceRecordKind::Scene), {{Id("world"), Id("island"), Bytes({10, 11, 12})}});
    package.AddRecord(uint8_t(ResourceRecordKind::Material), {{0, Id("grass"), Bytes({20, 21})}});
    package.AddRecord(
        uint8_t(ResourceRecordKind::StringTable),
        {{Id("Texts"), Id("Texts"), StringTableData({{"Label_Yes", u"Yes"}, {"Label_No", u"No"}})}});
    package.AddRecord(uint8_t(ResourceRecordKind::Geometry),
                      {{Id("world"), Id("rock"), GeometryData(3, 0x1 | 0x10, {10, 0})},
                       {Id("world"), Id("pebble"), GeometryData(2, 0x1, {})}});
    package.AddRecord(uint8_t(ResourceRecordKind::Animation),
                      {{Id("world"), Id("sway"), Bytes({30, 31, 32, 33})}});
    package.AddRecord(uint8_t(ResourceRecordKind::Serialisable), {{Id("rules"), Id("empty"), {}}});
    return package;
}

TEST(ResourceFileTags, RootPackageNameAndTagTable)
{
    EXPECT_EQ(GetRootPackageName(), "VIRErer.DrixResourcePC_Windows");
    EXPECT_STREQ(GetResourceFileTag(ResourceFileKind::Texture, ResourcePlatform::PC_Windows), "dds");
    EXPECT_STREQ(GetResourceFileTag(ResourceFileKind::Texture, ResourcePlatform::Wii), "DrixTextureWii");
    EXPECT_STREQ(GetResourceFileTag(ResourceFileKind::Geometry, ResourcePlatform::PC_Windows),
                 "DrixGeometryPC_Windows");
    EXPECT_STREQ(GetResourceFileTag(ResourceFileKind::StringTable, ResourcePlatform::PS3),
                 "DrixStringTablePS3");
    EXPECT_STREQ(GetResourceFileTag(ResourceFileKind::Serialisable, ResourcePlatform::Xbox360),
                 "DrixSerialisableXbox360");
}

TEST(ResourceFile, LoadsEveryRecordKindIntoItsManager)
{
    ContentTestBed bed;
    ASSERT_TRUE(bed.Load(EveryKind().Build()));
    EXPECT_TRUE(ContentTestBed::FatalErrors().empty());
    const uint64_t game = bed.GroupId();

    NullResource* logo = bed.textures.FindResource(game, Id("ui"), Id("logo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(Std(logo->data), Bytes({'I', 'M', 'G', 1, 2, 3}));

    NullResource* island = bed.scenes.FindResource(game, Id("world"), Id("island"));
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(Std(island->data), Bytes({10, 11, 12}));
    ASSERT_NE(bed.materials.FindResource(game, 0, Id("grass")), nullptr);
    EXPECT_EQ(Std(bed.materials.FindResource(game, 0, Id("grass"))->data), Bytes({20, 21}));
    ASSERT_NE(bed.animations.FindResource(game, Id("world"), Id("sway")), nullptr);
    EXPECT_EQ(Std(bed.animations.FindResource(game, Id("world"), Id("sway"))->data), Bytes({30, 31, 32, 33}));

    // Geometry: header fields, vertices straight into vertex storage, two
    // index sets of 10 and 0 triangles, nothing left locked.
    NullResource* rock = bed.geometry.FindResource(game, Id("world"), Id("rock"));
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->vertexCount, 3u);
    EXPECT_EQ(rock->attributeMask, 0x11u);
    EXPECT_EQ(rock->bounds.Min().x, -1.0f);
    EXPECT_EQ(rock->bounds.Max().z, 3.0f);
    const std::vector<uint8_t> rockData = GeometryData(3, 0x11, {10, 0});
    // The rock's data is its vertex bytes only: 44 header bytes precede them, and 3 vertices × 16
    // bytes make 48.
    EXPECT_EQ(Std(rock->data), std::vector<uint8_t>(rockData.begin() + 44, rockData.begin() + 44 + 48));
    ASSERT_EQ(rock->indexParts.Size(), 2u);
    // 10 triangles × 3 indices × 2 bytes = 60; byte 2 is the low byte of the second index, which
    // is 1.
    EXPECT_EQ(rock->indexParts[0].Size(), 60u);
    EXPECT_EQ(rock->indexParts[0][2], 1u);
    EXPECT_TRUE(rock->indexParts[1].IsEmpty());
    EXPECT_FALSE(rock->verticesLocked);
    EXPECT_EQ(rock->indexPartsLocked, 0);
    ASSERT_NE(bed.geometry.FindResource(game, Id("world"), Id("pebble")), nullptr);
    // The pebble's 2 position-only vertices at 12 bytes each make 24.
    EXPECT_EQ(bed.geometry.FindResource(game, Id("world"), Id("pebble"))->data.Size(), 24u);

    // String tables are looked up in the StringTableManager by the loading group, not in a content
    // target.
    const StringTable* texts =
        GetHeldTable(StringTableManager::Get()->FindTable(bed.group.Get(), Id("Texts")));
    ASSERT_NE(texts, nullptr);
    EXPECT_TRUE(texts->Get(Id("Label_Yes")) == WString(u"Yes"));

    // The serialisable entry of data size 0 made its scope and no object.
    EXPECT_TRUE(SerialisableManager::Get()->Contains(game, Id("rules")));
}

// The listener hears of each record as it comes in, so a caller waiting on a
// large package can tell a slow load from a stopped one.
TEST(ResourceFile, TellsItsListenerAfterEachRecord)
{
    ContentTestBed bed;
    ASSERT_TRUE(bed.Load(EveryKind().Build()));
    ASSERT_GT(bed.progress.size(), 1u);
    // Every report carries the same total, and the i-th says i + 1 records are read; with
    // EveryKind's seven records that runs from (1, 7) to (7, 7).
    const uint32_t count = static_cast<uint32_t>(bed.progress.size());
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(bed.progress[i], std::make_pair(i + 1, count));
}

TEST(ResourceFile, EmptyPackagesAndRecordsLoadWithoutReads)
{
    ContentTestBed bed;
    // A header-only package of no records loads and reports success.
    EXPECT_TRUE(bed.Load(PackageWriter().Build()));

    // A record of no entries reads no table; the next record follows its head.
    PackageWriter package;
    package.AddRecord(uint8_t(ResourceRecordKind::Texture), {});
    package.AddRecord(uint8_t(ResourceRecordKind::Animation), {{0, Id("a"), Bytes({1})}});
    EXPECT_TRUE(bed.Load(package.Build()));
    EXPECT_NE(bed.animations.FindResource(bed.GroupId(), 0, Id("a")), nullptr);
    // The empty texture record created no scope 0 in the texture manager.
    EXPECT_FALSE(bed.textures.Contains(bed.GroupId(), 0));
    EXPECT_TRUE(ContentTestBed::FatalErrors().empty());
}

TEST(ResourceFile, RecordsNamingOneScopeFillTheSameScope)
{
    ContentTestBed bed;
    PackageWriter package;
    package.AddRecord(uint8_t(ResourceRecordKind::Animation),
                      {{Id("s"), Id("a"), Bytes({1})}, {Id("s"), Id("b"), Bytes({2})}});
    package.AddRecord(uint8_t(ResourceRecordKind::Animation), {{Id("s"), Id("c"), Bytes({3})}});
    ASSERT_TRUE(bed.Load(package.Build()));
    // Both records name scope "s", so all three animations land in one scope.
    auto* scope = static_cast<NullResourceScope*>(bed.animations.FindScope(bed.GroupId(), Id("s")));
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->Count(), 3u);
}

TEST(ResourceFile, MissingFileIsFatalAndEndsTheLoad)
{
    ContentTestBed bed;
    EXPECT_FALSE(bed.LoadFile("no-such-package"));
    ASSERT_EQ(ContentTestBed::FatalErrors().size(), 1u);
    // The message is compared whole, including the path and the closing full stop.
    EXPECT_EQ(ContentTestBed::FatalErrors()[0],
              std::make_pair(1, std::string("Unable to open resource file: no-such-package.")));
}

// A material manager whose materials name one texture each (the data holds the
// texture's name id), so that link resolution can be watched.
class LinkingMaterialManager final : public NullResourceManager, public MaterialLoadTarget
{
public:
    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId) override
    {
        ResourceManager::CreateScope(groupId, scopeId);
    }
    bool CreateMaterial(uint64_t groupId, uint64_t scopeId, uint64_t nameId, ByteReader& data,
                        Vector<ResourceLink>& textureLinks) override
    {
        uint64_t texture = 0;
        // A short read or a failed create returns false before a slot is added, so slots hold one
        // per created material; the test expects four.
        if (!data.ReadUInt64(texture) || !CreateResource(groupId, scopeId, nameId))
            return false;
        // A deque keeps earlier slots at their addresses when more are added, which the links'
        // target pointers depend on.
        slots.emplace_back();
        ResourceLink link;
        link.target = &slots.back();
        link.nameId = texture;
        // The link names the material's own scope; the test shows misses falling back to scope 0
        // and then to the parent group.
        link.scopeId = scopeId;
        textureLinks.PushBack(link);
        return true;
    }

    std::deque<RefPtr<ResourceHandle>> slots;
};

// Little-endian, the order the other helpers write.
std::vector<uint8_t> IdBytes(uint64_t id)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(id >> (8 * i)));
    return out;
}

TEST(ResourceFile, LinksResolveAfterTheLastRecordWithScopeAndParentFallback)
{
    ContentTestBed bed;
    LinkingMaterialManager linking;
    // Swaps in the linking manager and installs the targets again for the loads below.
    bed.targets.materials = &linking;
    SetContentTargets(bed.targets);

    // The parent group holds "stone" in scope 0; the child loads the rest.
    PackageWriter parentPackage;
    parentPackage.AddRecord(uint8_t(ResourceRecordKind::Texture), {{0, Id("stone"), Bytes({1})}});
    // Loads "stone" into the root group, which becomes the parent of the child below.
    ASSERT_TRUE(bed.Load(parentPackage.Build()));

    ResourceGroup* parent = bed.group.Get();
    ResourceGroup* child = parent->CreateChild(Id("Level"));
    bed.io.AddFile("child",
                   []
                   {
                       PackageWriter package;
                       // Materials come first: their texture links wait for the last record.
                       package.AddRecord(uint8_t(ResourceRecordKind::Material),
                                         {{Id("m"), Id("own"), IdBytes(Id("bark"))},
                                          {Id("m"), Id("default"), IdBytes(Id("moss"))},
                                          {Id("m"), Id("inherited"), IdBytes(Id("stone"))},
                                          {Id("m"), Id("missing"), IdBytes(Id("nothing"))}});
                       package.AddRecord(uint8_t(ResourceRecordKind::Texture),
                                         {{Id("m"), Id("bark"), Bytes({2})}, {0, Id("moss"), Bytes({3})}});
                       return package.Build();
                   }());
    const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
    LoadResourceFile(child, "child", WeakPtr<ResourceFileListener>(listener), nullptr);
    // Pumps as LoadFile does, but with a smaller cap of 1000 updates.
    for (int i = 0; i < 1000 && listener->calls == 0; ++i)
        FileSystem::Update();
    ASSERT_EQ(listener->calls, 1);
    EXPECT_TRUE(listener->lastLoaded);

    // Slots follow entry order: own finds "bark" in scope m (2), default finds "moss" only in
    // scope 0 (3), inherited finds "stone" in the parent (1), and missing stays empty.
    ASSERT_EQ(linking.slots.size(), 4u);
    EXPECT_EQ(Std(GetNullResource(linking.slots[0])->data), Bytes({2}));
    EXPECT_EQ(Std(GetNullResource(linking.slots[1])->data), Bytes({3}));
    EXPECT_EQ(Std(GetNullResource(linking.slots[2])->data), Bytes({1}));
    EXPECT_FALSE(linking.slots[3]);
    // An unresolved link leaves its slot empty without raising a fatal error.
    EXPECT_TRUE(ContentTestBed::FatalErrors().empty());
}

} // namespace
