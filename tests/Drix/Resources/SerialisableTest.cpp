/*
 * Tests the record format that SerialisableManager reads into a scope of a resource group. The
 * hand-built bytes show its layout: type id, name id, a count S of scalar entries (key, then
 * value), then a count A of array entries (key, element count n, then n values). References are
 * read as target name ids and collected in an ObjectLinkList. They are resolved only after the
 * whole file is read, when the scope's OnLoadComplete runs. The fixture creates the manager, the
 * sample types, a root group and one scope. Tests build records with WriteSerialisedObject or with
 * Bytes, then check values, failure reasons, rollback, duplicate names, OnLoaded order and lookup
 * fallback.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectRegistry.h"
#include "Resources/ObjectHandle.h"
#include "Resources/ObjectLinkList.h"
#include "Resources/ResourceGroup.h"
#include "Resources/SerialisableManager.h"
#include "Resources/SerialisedObjectWriter.h"
#include "SampleTypes.h"

namespace
{
// Little-endian bytes for hand-made records.
class Bytes
{
public:
    // Each builder returns itself, so a record can be written as one chain.
    Bytes& U32(uint32_t value)
    {
        m_bytes.AppendU32(value);
        return *this;
    }
    Bytes& U64(uint64_t value)
    {
        m_bytes.AppendUInt64(value);
        return *this;
    }
    Bytes& F32(float value)
    {
        // The float is copied bit for bit, not converted, so 1.0f is written as its IEEE 754
        // pattern, as the reader expects.
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return U32(bits);
    }
    // No terminator is added; the count must include any zero byte the record should contain.
    Bytes& Text(const char* bytes, size_t count)
    {
        m_bytes.AppendBytes(bytes, count);
        return *this;
    }
    const ByteVector& Get() const { return m_bytes; }

private:
    ByteVector m_bytes;
};

class SerialisableTest : public ::testing::Test
{
protected:
    // Create runs before Get. The scope is made for the root's id under kScope, which Read uses by
    // default.
    void SetUp() override
    {
        SerialisableManager::Create();
        RegisterSampleTypes();
        manager = SerialisableManager::Get();
        root = ResourceGroup::CreateRoot(Key("Game"));
        scope = manager->CreateSerialisableScope(root->GetId(), kScope);
    }

    // The root is reset while the manager still exists, so the groups' unloading can tell it to
    // drop their scopes.
    void TearDown() override
    {
        root.Reset();
        SerialisableManager::Destroy();
    }

    // ReadEntry adds the entry's references to the fixture's links, which persist across reads
    // until FinishLoading or Truncate.
    ReadResult Read(const uint8_t* data, size_t size, uint64_t scopeId = kScope)
    {
        ByteReader reader(data, size);
        return manager->ReadEntry(root.Get(), scopeId, reader, links);
    }
    ReadResult Read(const ByteVector& bytes) { return Read(bytes.Data(), bytes.Size()); }

    // Resolves the file's links and completes its scope, as the content
    // package does after a file's last record.
    void FinishLoading()
    {
        // Resolving waits for every record, since a reference may name an object written later in
        // the file, as the marker "m" is in SampleEntry.
        ResolveResourceLinks(*manager, root.Get(), links.GetLinks());
        scope->OnLoadComplete(root.Get());
    }

    // GetObject searches with fallback. ReflectedCast yields null for a missing object or one of
    // another class, so tests can assert on the pointer.
    template <class T> T* Fetch(uint64_t nameId, uint64_t scopeId = kScope)
    {
        RefPtr<ResourceHandle> handle = manager->GetObject(root.Get(), nameId, scopeId);
        return ReflectedCast<T>(GetHeldObject(handle.Get()));
    }

    // A non-zero scope id; scope 0 is the one lookups fall back to.
    static constexpr uint64_t kScope = 0x5C09E;
    SerialisableManager* manager = nullptr;
    OwnerPtr<ResourceGroup> root;
    SerialisableScope* scope = nullptr;
    ObjectLinkList links;
};

// A sample holding a distinct value in every key, pointing at the marker.
void FillSample(Sample& s, Marker* marker)
{
    // Values sit at type edges: 200 and 54321 exceed the signed ranges, the mask has its top bit
    // set, and 1/3 is not exact, so any narrowing or conversion on the way would show.
    s.flag = true;
    s.tiny = -5;
    s.byte = 200;
    s.shortValue = -12345;
    s.word = 54321;
    s.mask = 0xDEADBEEF;
    s.count = -1000000;
    s.ratio = 0.25f;
    s.precise = 1.0 / 3.0;
    s.text = "turn_income";
    s.position2 = Vector2{1.5f, -2.5f};
    s.position = Vector3{1.0f, 2.0f, 3.0f};
    s.plane = Vector4(4.0f, 5.0f, 6.0f, 7.0f);
    s.rotation.w = 0.5f;
    s.rotation.x = 0.1f;
    s.rotation.y = 0.2f;
    s.rotation.z = 0.3f;
    s.fog = ColourRgb{0.1f, 0.2f, 0.3f};
    s.tint = Colour{0.4f, 0.5f, 0.6f, 0.7f};
    s.texture = MakeStringId("ParticleTexture");
    s.link = marker;
    s.otherLink = marker;
    s.flags.PushBack(true);
    s.flags.PushBack(false);
    s.tinies.PushBack(-1);
    s.bytes.PushBack(255);
    s.shorts.PushBack(-2);
    s.words.PushBack(65535);
    s.masks.PushBack(0x80000000u);
    // The constructor presets five counts; clearing them first makes the written array exactly two
    // long.
    s.counts.Resize(0);
    s.counts.PushBack(-7);
    s.counts.PushBack(8);
    s.ratios.PushBack(-0.5f);
    s.precises.PushBack(2.5e100);
    s.texts.PushBack(String("a"));
    s.texts.PushBack(String());
    s.points2.PushBack(Vector2{9.0f, 10.0f});
    s.points.PushBack(Vector3{11.0f, 12.0f, 13.0f});
    s.planes.PushBack(Vector4(14.0f, 15.0f, 16.0f, 17.0f));
    s.textures.PushBack(MakeStringId("Grass"));
    s.markers.PushBack(marker);
    // A null element is written and must read back as null, not as a failed link.
    s.markers.PushBack(nullptr);
}

// The bytes of an entry holding a filled sample "a" and the marker "m".
ByteVector SampleEntry()
{
    // The marker must carry a registered id when the sample is written, since the writer names
    // reference targets by id; it is written after the sample, so its link is a forward reference.
    ByteVector entry;
    Marker marker(Key("m"));
    marker.number = 77;
    Sample sample(Key("a"));
    FillSample(sample, &marker);
    EXPECT_EQ(WriteSerialisedObject(entry, sample, Key("a")), WriteResult::Ok);
    EXPECT_EQ(WriteSerialisedObject(entry, marker, Key("m")), WriteResult::Ok);
    return entry;
}

TEST_F(SerialisableTest, EveryValueTypeSurvivesAWriteAndReadBack)
{
    const ByteVector entry = SampleEntry();
    ASSERT_EQ(Read(entry), ReadResult::Ok);
    FinishLoading();

    const Sample* s = Fetch<Sample>(Key("a"));
    const Marker* m = Fetch<Marker>(Key("m"));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->number, 77);

    // The expected values come from FillSample again; its own marker differs, so link checks
    // compare with the loaded m instead.
    Marker expectedMarker(Key("expected_m"));
    Sample e(Key("expected"));
    FillSample(e, &expectedMarker);
    EXPECT_EQ(s->flag, e.flag);
    EXPECT_EQ(s->tiny, e.tiny);
    EXPECT_EQ(s->byte, e.byte);
    EXPECT_EQ(s->shortValue, e.shortValue);
    EXPECT_EQ(s->word, e.word);
    EXPECT_EQ(s->mask, e.mask);
    EXPECT_EQ(s->count, e.count);
    EXPECT_EQ(s->ratio, e.ratio);
    EXPECT_EQ(s->precise, e.precise);
    EXPECT_EQ(s->text, e.text);
    EXPECT_EQ(s->position2.x, e.position2.x);
    EXPECT_EQ(s->position2.y, e.position2.y);
    EXPECT_EQ(s->position.z, e.position.z);
    EXPECT_EQ(s->plane, e.plane);
    EXPECT_EQ(s->rotation, e.rotation);
    EXPECT_EQ(s->fog.b, e.fog.b);
    EXPECT_EQ(s->tint.a, e.tint.a);
    EXPECT_EQ(s->texture, e.texture);
    // Both references to the same target are set.
    EXPECT_EQ(s->link, m);
    EXPECT_EQ(s->otherLink, m);

    ASSERT_EQ(s->flags.Size(), 2u);
    EXPECT_TRUE(s->flags[0]);
    EXPECT_FALSE(s->flags[1]);
    EXPECT_EQ(s->tinies[0], -1);
    EXPECT_EQ(s->bytes[0], 255);
    EXPECT_EQ(s->shorts[0], -2);
    EXPECT_EQ(s->words[0], 65535);
    EXPECT_EQ(s->masks[0], 0x80000000u);
    // Two elements were stored into a preset array of five: its tail stays.
    ASSERT_EQ(s->counts.Size(), 5u);
    EXPECT_EQ(s->counts[0], -7);
    EXPECT_EQ(s->counts[1], 8);
    // 3 is the preset third element, kept because only two elements were loaded.
    EXPECT_EQ(s->counts[2], 3);
    EXPECT_EQ(s->ratios[0], -0.5f);
    EXPECT_EQ(s->precises[0], 2.5e100);
    ASSERT_EQ(s->texts.Size(), 2u);
    EXPECT_EQ(s->texts[0], "a");
    EXPECT_TRUE(s->texts[1].IsEmpty());
    EXPECT_EQ(s->points2[0].y, 10.0f);
    EXPECT_EQ(s->points[0].z, 13.0f);
    EXPECT_EQ(s->planes[0], e.planes[0]);
    EXPECT_EQ(s->textures[0], MakeStringId("Grass"));
    ASSERT_EQ(s->markers.Size(), 2u);
    EXPECT_EQ(s->markers[0], m);
    EXPECT_EQ(s->markers[1], nullptr);

    // The loaded objects carry their name ids as object ids and were told
    // that their file has loaded.
    EXPECT_EQ(ObjectRegistry::FindObject(Key("m")), m);
    // OnLoaded ran once, from OnLoadComplete, and received the scope the object was read into.
    EXPECT_EQ(s->loadedCalls, 1);
    EXPECT_EQ(s->loadedScope, scope);
    EXPECT_EQ(scope->GetGroup(), root.Get());
}

TEST_F(SerialisableTest, AnEntryCutInsideAnObjectFailsAndOneCutBetweenObjectsIsValid)
{
    const ByteVector entry = SampleEntry();
    // The marker is written last: 16 bytes of ids, S = 1 ("number"), A = 0.
    const size_t markerSize = 16 + 4 + 12 + 4;
    // With markerSize = 16 + 4 + 12 + 4 = 36, the sample record ends 36 bytes before the end;
    // every other non-zero cut falls inside one of the two records.
    const size_t firstObjectEnd = entry.Size() - markerSize;

    // Only cut 0 (an empty entry) and the boundary after the sample are valid; every other cut
    // must fail and leave neither objects nor links.
    for (size_t cut = 0; cut < entry.Size(); ++cut)
    {
        // The scope is fetched afresh for each cut, and the checks expect it to hold only what
        // this read created.
        scope = manager->CreateSerialisableScope(root->GetId(), kScope);
        const ReadResult result = Read(entry.Data(), cut);
        if (cut == 0 || cut == firstObjectEnd)
        {
            EXPECT_EQ(result, ReadResult::Ok) << cut;
            EXPECT_EQ(scope->Count(), cut == 0 ? 0u : 1u) << cut;
        }
        else
        {
            EXPECT_NE(result, ReadResult::Ok) << cut;
            EXPECT_EQ(scope->Count(), 0u) << cut;
            EXPECT_EQ(links.Size(), 0u) << cut;
        }
        // After the valid boundary cut the sample's link stays in the list, so it is cleared to
        // keep each cut independent.
        links.Truncate(0);
    }
}

TEST_F(SerialisableTest, InconsistentRecordsFailWithTheirReason)
{
    const uint64_t sample = Key("test_sample");
    const uint64_t name = Key("x");
    struct Case
    {
        const char* what;
        Bytes bytes;
        ReadResult expected;
    };
    // Each case is one malformed record that must fail with its own reason and leave the scope
    // empty. A text length counts its terminator, so length 3 "abc" has no zero and length 0
    // cannot hold one. Counts of 0xFFFFFFFF cannot fit in the remaining bytes. Array entries
    // naming scalar or reference keys are in the wrong section.
    const Case cases[] = {
        {"unregistered type", Bytes().U64(Key("no_such_class")).U64(name).U32(0).U32(0),
         ReadResult::UnknownType},
        {"unknown scalar key", Bytes().U64(sample).U64(name).U32(1).U64(Key("wings")).U32(0).U32(0),
         ReadResult::UnknownKey},
        {"unknown array key", Bytes().U64(sample).U64(name).U32(0).U32(1).U64(Key("wings")).U32(0),
         ReadResult::UnknownKey},
        {"array entry naming a scalar key",
         Bytes().U64(sample).U64(name).U32(0).U32(1).U64(Key("count")).U32(0), ReadResult::WrongSection},
        {"array entry naming a reference key",
         Bytes().U64(sample).U64(name).U32(0).U32(1).U64(Key("link")).U32(0), ReadResult::WrongSection},
        {"scalar entry naming an array key",
         Bytes().U64(sample).U64(name).U32(1).U64(Key("counts")).U32(0).U32(0), ReadResult::WrongSection},
        {"text without terminator",
         Bytes().U64(sample).U64(name).U32(1).U64(Key("text")).U32(3).Text("abc", 3).U32(0),
         ReadResult::MissingTerminator},
        {"text of length 0", Bytes().U64(sample).U64(name).U32(1).U64(Key("text")).U32(0).U32(0),
         ReadResult::MissingTerminator},
        {"text longer than the data",
         Bytes().U64(sample).U64(name).U32(1).U64(Key("text")).U32(100).Text("ab", 3), ReadResult::Truncated},
        {"element count past the end",
         Bytes().U64(sample).U64(name).U32(0).U32(1).U64(Key("counts")).U32(0xFFFFFFFF).U32(1),
         ReadResult::Truncated},
        {"scalar count past the end", Bytes().U64(sample).U64(name).U32(0xFFFFFFFF).U64(Key("count")).U32(1),
         ReadResult::Truncated},
        {"array type the records do not carry",
         Bytes().U64(Key("test_odd_sample")).U64(name).U32(0).U32(1).U64(Key("tints")).U32(0),
         ReadResult::UnsupportedValueType},
        {"ids cut short", Bytes().U64(sample).U32(7), ReadResult::Truncated},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Read(c.bytes.Get()), c.expected) << c.what;
        EXPECT_EQ(scope->Count(), 0u) << c.what;
    }
}

// A later record's failure undoes the whole entry: the earlier good object, its registry id and
// its link all go, while an object created before the read stays.
TEST_F(SerialisableTest, AFailedEntryTakesBackItsObjectsAndLinks)
{
    Bytes bytes;
    // A good object with a link, then one with an unknown key.
    bytes.U64(Key("test_sample")).U64(Key("good")).U32(1).U64(Key("link")).U64(Key("m")).U32(0);
    bytes.U64(Key("test_sample")).U64(Key("bad")).U32(1).U64(Key("wings")).U32(0);
    // "old" is created directly, outside any read, to show that rollback removes only what this
    // entry added.
    ASSERT_EQ(scope->CreateObject(Key("test_marker"), Key("old")).Get() != nullptr, true);
    EXPECT_EQ(Read(bytes.Get()), ReadResult::UnknownKey);
    EXPECT_EQ(links.Size(), 0u);
    EXPECT_EQ(scope->Count(), 1u);
    EXPECT_EQ(ObjectRegistry::FindObject(Key("good")), nullptr);
    EXPECT_NE(Fetch<Marker>(Key("old")), nullptr);
}

TEST_F(SerialisableTest, RecordsReadAsTheFormatDescribes)
{
    Bytes bytes;
    // An object with no keys takes 8 bytes after its ids.
    bytes.U64(Key("test_sample")).U64(Key("plain")).U32(0).U32(0);
    // A quaternion stored x, y, z, w = 0, 0, 0, 1 is the identity; a text of
    // length 1 is empty; an inherited key and the class's own one both load.
    bytes.U64(Key("test_derived_sample")).U64(Key("derived")).U32(4);
    bytes.U64(Key("rotation")).F32(0).F32(0).F32(0).F32(1);
    bytes.U64(Key("text")).U32(1).Text("", 1);
    // "count" is inherited from Sample and "extra" is DerivedSample's own; both load into one
    // object.
    bytes.U64(Key("count")).U32(12);
    bytes.U64(Key("extra")).U32(13);
    // An array of n = 0 leaves the preset array alone.
    bytes.U32(1).U64(Key("counts")).U32(0);
    ASSERT_EQ(Read(bytes.Get()), ReadResult::Ok);

    const Sample* plain = Fetch<Sample>(Key("plain"));
    ASSERT_NE(plain, nullptr);
    // A record with no keys leaves every field at its default, including the five preset counts.
    EXPECT_EQ(plain->count, 0);
    EXPECT_EQ(plain->counts.Size(), 5u);

    const DerivedSample* derived = Fetch<DerivedSample>(Key("derived"));
    ASSERT_NE(derived, nullptr);
    EXPECT_TRUE(derived->rotation.IsIdentity());
    EXPECT_TRUE(derived->text.IsEmpty());
    EXPECT_EQ(derived->count, 12);
    EXPECT_EQ(derived->extra, 13);
    EXPECT_EQ(derived->counts.Size(), 5u);

    // An entry for a scope that was never created is refused.
    EXPECT_EQ(Read(bytes.Get().Data(), bytes.Get().Size(), Key("no_such_scope")), ReadResult::MissingScope);

    // An entry of size 0 creates nothing.
    scope = manager->CreateSerialisableScope(root->GetId(), kScope);
    EXPECT_EQ(Read(nullptr, 0), ReadResult::Ok);
    EXPECT_EQ(scope->Count(), 0u);
}

// Two records with one name in one entry: the second replaces the first. The first's link must be
// dropped, since resolving it would write into a destroyed object.
TEST_F(SerialisableTest, TheSecondObjectOfANameWinsAndLinksOfTheFirstAreDropped)
{
    Bytes bytes;
    bytes.U64(Key("test_sample"))
        .U64(Key("twice"))
        .U32(2)
        .U64(Key("count"))
        .U32(1)
        .U64(Key("link"))
        .U64(Key("m"))
        .U32(0);
    bytes.U64(Key("test_sample"))
        .U64(Key("twice"))
        .U32(2)
        .U64(Key("count"))
        .U32(2)
        .U64(Key("link"))
        .U64(Key("m"))
        .U32(0);
    bytes.U64(Key("test_marker")).U64(Key("m")).U32(0).U32(0);
    ASSERT_EQ(Read(bytes.Get()), ReadResult::Ok);
    // The first object is gone before the links are resolved; its link must
    // not touch it.
    FinishLoading();
    const Sample* twice = Fetch<Sample>(Key("twice"));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->count, 2);
    EXPECT_EQ(twice->link, Fetch<Marker>(Key("m")));
    // Two objects remain, "twice" and "m"; the replaced object is not counted.
    EXPECT_EQ(scope->Count(), 2u);
}

// The slot is the low 32 bits modulo 25: 7, 2 and 19 are below 25, and 0x19 is 25, giving slot 0.
// OnLoaded therefore runs in slot order 0, 2, 7, 19, not in the order written.
TEST_F(SerialisableTest, OnLoadedRunsOverTheScopeInSlotOrder)
{
    // Name ids whose low 32 bits put them in slots 7, 2, 19 and 0 of the
    // scope's 25, written in that order.
    const uint64_t names[] = {0x100000007ull, 0x200000002ull, 0x300000013ull, 0x400000019ull};
    Bytes bytes;
    for (uint64_t name : names)
        bytes.U64(Key("test_sample")).U64(name).U32(0).U32(0);
    ASSERT_EQ(Read(bytes.Get()), ReadResult::Ok);

    Vector<uint64_t> order;
    // loadOrder is static, so it is set only around FinishLoading and reset before the local
    // vector goes out of scope.
    Sample::loadOrder = &order;
    FinishLoading();
    Sample::loadOrder = nullptr;
    ASSERT_EQ(order.Size(), 4u);
    EXPECT_EQ(order[0], names[3]);
    EXPECT_EQ(order[1], names[1]);
    EXPECT_EQ(order[2], names[0]);
    EXPECT_EQ(order[3], names[2]);
}

TEST_F(SerialisableTest, ALinkWhoseTargetIsMissingLeavesThePropertyUnset)
{
    Bytes bytes;
    // The link and the array element both name an object that no record creates.
    bytes.U64(Key("test_sample")).U64(Key("a")).U32(1).U64(Key("link")).U64(Key("nowhere"));
    bytes.U32(1).U64(Key("markers")).U32(1).U64(Key("nowhere"));
    ASSERT_EQ(Read(bytes.Get()), ReadResult::Ok);
    FinishLoading();
    const Sample* a = Fetch<Sample>(Key("a"));
    ASSERT_NE(a, nullptr);
    // An unresolved link leaves the field null, and the array keeps its one element as null.
    EXPECT_EQ(a->link, nullptr);
    ASSERT_EQ(a->markers.Size(), 1u);
    EXPECT_EQ(a->markers[0], nullptr);
}

// GetObject looks in the requested scope of the group, then the group's scope 0, then the parent
// group. An object in both scopes is found in the requested one first.
TEST_F(SerialisableTest, GetObjectFallsBackToScopeZeroThenToTheParentGroup)
{
    ResourceGroup* child = root->CreateChild(Key("Level"));
    SerialisableScope* childScope = manager->CreateSerialisableScope(child->GetId(), kScope);
    SerialisableScope* childDefault = manager->CreateSerialisableScope(child->GetId(), 0);
    SerialisableScope* rootDefault = manager->CreateSerialisableScope(root->GetId(), 0);

    childScope->CreateObject(Key("test_marker"), Key("both"));
    childDefault->CreateObject(Key("test_marker"), Key("both"));
    childDefault->CreateObject(Key("test_marker"), Key("default_only"));
    rootDefault->CreateObject(Key("test_marker"), Key("parent_only"));

    auto find = [&](const char* name) { return manager->GetObject(child, Key(name), kScope); };
    EXPECT_EQ(find("both"), childScope->Find(Key("both")));
    EXPECT_EQ(find("default_only"), childDefault->Find(Key("default_only")));
    EXPECT_EQ(find("parent_only"), rootDefault->Find(Key("parent_only")));
    EXPECT_FALSE(find("nowhere"));
    // A scope id that the group does not hold still falls back to scope 0.
    EXPECT_EQ(manager->GetObject(child, Key("default_only"), Key("other_scope")),
              childDefault->Find(Key("default_only")));

    // A removed object leaves an empty handle, and the search goes on past it.
    RefPtr<ResourceHandle> held = childScope->Find(Key("both"));
    childScope->Remove(Key("both"));
    EXPECT_FALSE(held->IsValid());
    EXPECT_EQ(find("both"), childDefault->Find(Key("both")));

    // FindScopeOf and FindLocationOf map a held object back to its scope, name id and scope id.
    EXPECT_EQ(manager->FindScopeOf(GetHeldObject(find("parent_only").Get())), rootDefault);
    const SerialisableLocation location = manager->FindLocationOf(GetHeldObject(find("default_only").Get()));
    EXPECT_EQ(location.nameId, Key("default_only"));
    EXPECT_EQ(location.scopeId, 0u);
}

// On each refusal the writer leaves the output empty, so a bad object adds no partial record.
TEST_F(SerialisableTest, TheWriterRefusesWhatTheRecordsCannotCarry)
{
    ByteVector out;
    OddSample odd(Key("odd"));
    EXPECT_EQ(WriteSerialisedObject(out, odd, Key("odd")), WriteResult::UnsupportedValueType);
    EXPECT_TRUE(out.IsEmpty());

    Sample sample(Key("s"));
    Marker* stray = new Marker(Key("stray"));
    // Unregistering leaves the marker without an id the writer could record, so it is refused; the
    // test deletes the marker itself afterwards.
    ObjectRegistry::Unregister(stray);
    sample.link = stray;
    EXPECT_EQ(WriteSerialisedObject(out, sample, Key("s")), WriteResult::UnregisteredTarget);
    EXPECT_TRUE(out.IsEmpty());
    delete stray;

    class Nameless : public ReflectedObject
    {
    public:
        TypeDescriptor* GetType() const override
        {
            // A descriptor under Root with a null name gives a type with no name to write, so the
            // writer returns UnnamedType.
            static TypeDescriptor s_type(TypeDescriptor::Root(), nullptr);
            return &s_type;
        }
    };
    EXPECT_EQ(WriteSerialisedObject(out, Nameless(), Key("n")), WriteResult::UnnamedType);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(SerialisableTest, ClassRegistryKeepsOneCreatorPerTypeId)
{
    ClassRegistry* registry = ClassRegistry::Get();
    EXPECT_TRUE(registry->Contains(Key("test_sample")));
    EXPECT_FALSE(registry->Contains(Key("sample")));
    const size_t before = registry->CreateIterator()->Count();
    // Registering the same class again keeps the count, so the registry holds one creator per type
    // id.
    RegisterClassCreator<Sample>(); // replaces the earlier creator
    EXPECT_EQ(registry->CreateIterator()->Count(), before);
    EXPECT_EQ(registry->Find(Key("test_sample"))->GetTypeId(), Key("test_sample"));
    // CreateObject with an unregistered type id returns an empty handle.
    EXPECT_FALSE(scope->CreateObject(Key("no_such_class"), Key("x")));
}
} // namespace
