/*
 * Tests ReadPropertySections reading into a Dog under different PropertyReadPolicy settings. The
 * same hand-built bytes give different results depending on which scalar types are accepted,
 * whether section counts are checked, whether a reference sink is given and whether values are
 * stored. Each stream is a scalar section (a u32 count, then key and value pairs) followed by a
 * u32 array section count. RecordingReferences collects the references the reader reports, so the
 * tests can count them. SetUp registers the reflected test types before any read.
 */
#include "Reflection/PropertySectionReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "Reflection/ValueCodec.h"
#include "TestTypes.h"

namespace
{
// Records the references it is handed.
class RecordingReferences final : public ObjectReferenceSink
{
public:
    // Single object properties and array elements both go into one list. The descriptor and
    // element index are dropped, so the tests can check only the owner and the target id.
    void OnReference(ReflectedObject& owner, const ObjectPropertyDescriptor&, uint64_t targetId) override
    {
        references.push_back({&owner, targetId});
    }
    void OnElementReference(ReflectedObject& owner, const ObjectArrayPropertyDescriptor&, size_t,
                            uint64_t targetId) override
    {
        references.push_back({&owner, targetId});
    }

    // One reported reference: the object that owned the property and the raw id it named, as
    // handed to the sink.
    struct Reference
    {
        ReflectedObject* owner;
        uint64_t targetId;
    };
    // Kept in call order. The fixture has one sink per test, so it accumulates across every read
    // in that test.
    std::vector<Reference> references;
};

// Accepts exactly the types that ValueCodec encodes as scalars and refuses the rest.
bool AcceptsAll(ValueType type)
{
    return ValueCodec::IsScalarEncoded(type);
}

// Like AcceptsAll but without Float, so Dog's speed is refused while an integer key such as legs
// still passes.
bool RefusesFloat(ValueType type)
{
    return type != ValueType::Float && ValueCodec::IsScalarEncoded(type);
}

// A scalar section of count entries holding only the given key and u64 value,
// then an empty array section.
ByteVector Scalars(uint32_t count, const char* key, uint64_t value)
{
    // Only one key and value pair is written whatever the count, so any count above 1 claims more
    // entries than the bytes hold.
    ByteVector bytes;
    bytes.AppendU32(count);
    bytes.AppendUInt64(Key(key));
    bytes.AppendUInt64(value);
    bytes.AppendU32(0);
    return bytes;
}

class PropertySectionReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestTypes(); }

    // Each call reads from the start of a fresh ByteReader into the fixture's dog. Cases in one
    // test therefore share the dog and whatever earlier reads stored in it.
    ReadResult Read(const ByteVector& bytes, const PropertyReadPolicy& policy)
    {
        ByteReader reader(bytes);
        return ReadPropertySections(reader, dog, policy);
    }

    // Through its class chain, Dog answers to legs (Animal's), name, speed and friend, so these
    // are the keys the streams can name.
    Dog dog;
    RecordingReferences sink;
};

// Each knob of the policy decides the result of the same bytes.
TEST_F(PropertySectionReaderTest, ThePolicyDecidesWhatIsAccepted)
{
    // Positional fields: the third is the reference sink, the fourth checkSectionCounts and the
    // fifth store, as the assignments below show. This base stores, checks no counts and has no
    // sink.
    const PropertyReadPolicy plain = {&AcceptsAll, &AcceptsAll, nullptr, false, true};
    PropertyReadPolicy countsChecked = plain;
    countsChecked.checkSectionCounts = true;
    PropertyReadPolicy withReferences = plain;
    withReferences.references = &sink;
    PropertyReadPolicy noFloats = plain;
    noFloats.acceptsScalar = &RefusesFloat;

    const struct
    {
        const char* name;
        ByteVector bytes;
        const PropertyReadPolicy* policy;
        ReadResult expected;
    } cases[] = {
        // 1000 entries cannot fit: refused up front, or met at the unknown key.
        {"count checked", Scalars(1000, "unknown", 0), &countsChecked, ReadResult::Truncated},
        {"count not checked", Scalars(1000, "unknown", 0), &plain, ReadResult::UnknownKey},
        {"reference allowed", Scalars(1, "friend", 42), &withReferences, ReadResult::Ok},
        {"reference not allowed", Scalars(1, "friend", 42), &plain, ReadResult::WrongSection},
        {"float refused", Scalars(1, "speed", 0), &noFloats, ReadResult::UnsupportedValueType},
    };
    // Every case reads into the same dog and the same sink. Only the case whose policy holds the
    // sink can add to sink.references, and the checks after the loop rely on that.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Read(c.bytes, *c.policy));
    }
    // Exactly one reference over all five cases. The "reference not allowed" case had no sink and
    // must not have reported anything.
    ASSERT_EQ(1u, sink.references.size());
    EXPECT_EQ(&dog, sink.references[0].owner);
    EXPECT_EQ(42u, sink.references[0].targetId);
}

// Checking without storing reads the same bytes and changes nothing.
TEST_F(PropertySectionReaderTest, ACheckingReadStoresNothing)
{
    // The value width follows the property: legs gets a u32 for its int32 field and friend a u64
    // object id, followed by an empty array section.
    ByteVector bytes;
    bytes.AppendU32(2);
    bytes.AppendUInt64(Key("legs"));
    bytes.AppendU32(7);
    bytes.AppendUInt64(Key("friend"));
    bytes.AppendUInt64(42);
    bytes.AppendU32(0);

    // store is false, so the reader must still walk and validate every byte but leave dog.legs at
    // its default 4 and report no reference.
    PropertyReadPolicy policy = {&AcceptsAll, &AcceptsAll, &sink, true, false};
    ByteReader check(bytes);
    EXPECT_EQ(ReadResult::Ok, ReadPropertySections(check, dog, policy));
    // Being at the end shows that the checking pass consumed the whole stream, so its Ok covers
    // all of the bytes.
    EXPECT_TRUE(check.IsAtEnd());
    EXPECT_EQ(4, dog.legs);
    EXPECT_TRUE(sink.references.empty());

    // The same bytes, now stored: legs becomes 7 and the friend reference reaches the sink once.
    policy.store = true;
    EXPECT_EQ(ReadResult::Ok, Read(bytes, policy));
    EXPECT_EQ(7, dog.legs);
    EXPECT_EQ(1u, sink.references.size());
}
} // namespace
