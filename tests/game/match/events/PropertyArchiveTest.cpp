/*
 * Tests how the property archive lays out a reflected object's properties as bytes and how reading
 * them back behaves. As the expected bytes show, an archive is a u32 count of scalar entries, each
 * an 8-byte key followed by its value, then a u32 count of array entries, each a key, a u32
 * element count and the elements; all numbers are written low byte first. Strings are a u32 length
 * that counts the terminating zero, then the characters and that zero. `SetUp` registers the
 * sample types' properties before any test writes or reads. The reader either stores a whole
 * archive or, on any fault, stores nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ScalarProperty.h"
#include "game/match/events/PropertyArchive.h"

namespace
{
uint64_t Key(const char* text)
{
    // The archive stores this 64-bit value as an entry's key, so the helpers below build keys
    // exactly as the writer does.
    return MakeStringId(text).GetValue();
}

// A record with every value type the archive carries, in scalars and arrays,
// like the progress and settings records.
class ArchiveSample : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(ArchiveSample)

public:
    bool flag = false;
    int32_t count = 0;
    uint32_t mask = 0;
    float volume = 0.0f;
    String title;
    Vector<int32_t> scores;
    Vector<bool> unlocked;
    Vector<String> names;
};

DRIX_DEFINE_REFLECTED_TYPE(ArchiveSample, ReflectedObject, "archive_sample")

// One with a scalar that the archive does not carry.
class DoubleSample : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(DoubleSample)

public:
    double value = 0.0;
};

DRIX_DEFINE_REFLECTED_TYPE(DoubleSample, ReflectedObject, "archive_double_sample")

// One whose only keys are arrays.
class ArraysOnlySample : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(ArraysOnlySample)

public:
    Vector<int32_t> values;
};

DRIX_DEFINE_REFLECTED_TYPE(ArraysOnlySample, ReflectedObject, "archive_arrays_sample")

void RegisterSamples()
{
    // The lambda runs only on the first call because it initialises a function-local static;
    // `SetUp` calls this once per test, so without the guard each test would add the same
    // properties again. The expected bytes in the first test follow the order of these
    // `AddProperty` calls.
    static const bool s_registered = []
    {
        TypeDescriptor* type = ArchiveSample::StaticType();
        type->AddProperty(MakeFieldProperty<&ArchiveSample::flag>(Key("flag")));
        type->AddProperty(MakeFieldProperty<&ArchiveSample::count>(Key("count")));
        type->AddProperty(MakeFieldProperty<&ArchiveSample::mask>(Key("mask")));
        type->AddProperty(MakeFieldProperty<&ArchiveSample::volume>(Key("volume")));
        type->AddProperty(MakeFieldProperty<&ArchiveSample::title>(Key("title")));
        type->AddProperty(MakeArrayProperty<&ArchiveSample::scores>(Key("scores")));
        type->AddProperty(MakeArrayProperty<&ArchiveSample::unlocked>(Key("unlocked")));
        type->AddProperty(MakeArrayProperty<&ArchiveSample::names>(Key("names")));
        DoubleSample::StaticType()->AddProperty(MakeFieldProperty<&DoubleSample::value>(Key("value")));
        ArraysOnlySample::StaticType()->AddProperty(
            MakeArrayProperty<&ArraysOnlySample::values>(Key("values")));
        return true;
    }();
    (void)s_registered;
}

std::vector<uint8_t> Bytes(const ByteVector& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void AppendKey(std::vector<uint8_t>& out, const char* key)
{
    const uint64_t id = Key(key);
    // The key goes out low byte first, eight bytes, as in the archive.
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(id >> (8 * i)));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Overwrites four bytes that are already in the buffer, low byte first; the corruption tests use
// it to patch one counted field in a copy of a good archive, so `offset + 3` must lie inside it.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// `EXPECT_EQ` rather than `ASSERT_EQ`, because gtest's fatal assertions only work in functions
// returning void; a failed write is still reported and the bytes are still returned.
std::vector<uint8_t> ArchiveOf(const ReflectedObject& object)
{
    ByteVector bytes;
    EXPECT_EQ(WriteResult::Ok, WriteProperties(object, bytes));
    return Bytes(bytes);
}

ReadResult ReadInto(const std::vector<uint8_t>& bytes, ReflectedObject& object)
{
    // `ReadProperties` advances this reader, so a caller that needs the end position must keep its
    // own reader, as the round-trip test does.
    ByteReader reader(bytes.data(), bytes.size());
    return ReadProperties(reader, object);
}

class PropertyArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSamples();
        m_full.flag = true;
        m_full.count = -7;
        m_full.mask = 0x01020304;
        m_full.volume = 0.5f;
        m_full.title = "abc";
        m_full.scores.PushBack(10);
        m_full.scores.PushBack(-20);
        m_full.unlocked.PushBack(true);
        m_full.names.PushBack(String("ab"));
        m_full.names.PushBack(String());
    }

    ArchiveSample m_full;
};

TEST_F(PropertyArchiveTest, WritesEveryValueTypeInPropertyOrder)
{
    std::vector<uint8_t> expected;
    // Five scalars (flag, count, mask, volume, title); the three arrays are counted separately
    // further down.
    AppendU32(expected, 5);
    AppendKey(expected, "flag");
    expected.push_back(1);
    AppendKey(expected, "count");
    // -7 as a two's-complement u32.
    AppendU32(expected, 0xFFFFFFF9u);
    AppendKey(expected, "mask");
    AppendU32(expected, 0x01020304);
    AppendKey(expected, "volume");
    AppendU32(expected, 0x3F000000); // 0.5f
    AppendKey(expected, "title");
    // The length 4 counts the terminating zero after the three characters.
    expected.insert(expected.end(), {0x04, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00}); // "abc"
    AppendU32(expected, 3);
    AppendKey(expected, "scores");
    AppendU32(expected, 2);
    AppendU32(expected, 10);
    // -20 as a two's-complement u32.
    AppendU32(expected, 0xFFFFFFECu);
    AppendKey(expected, "unlocked");
    AppendU32(expected, 1);
    // Each bool element takes one byte, like the bool scalar.
    expected.push_back(1);
    AppendKey(expected, "names");
    AppendU32(expected, 2);
    // "ab" is length 3 with its zero; the empty string is still length 1 with a lone zero byte,
    // never length 0.
    expected.insert(expected.end(), {0x03, 0x00, 0x00, 0x00, 'a', 'b', 0x00, 0x01, 0x00, 0x00, 0x00, 0x00});

    EXPECT_EQ(expected, ArchiveOf(m_full));
}

TEST_F(PropertyArchiveTest, AppendsAfterBytesAlreadyInTheBuffer)
{
    ByteVector bytes;
    bytes.AppendU32(0xAABBCCDD);
    ASSERT_EQ(WriteResult::Ok, WriteProperties(m_full, bytes));
    // `AppendU32` on the `ByteVector` writes low byte first, and the archive must follow these
    // four bytes without changing them.
    std::vector<uint8_t> expected = {0xDD, 0xCC, 0xBB, 0xAA};
    const std::vector<uint8_t> archive = ArchiveOf(m_full);
    expected.insert(expected.end(), archive.begin(), archive.end());
    EXPECT_EQ(expected, Bytes(bytes));
}

TEST_F(PropertyArchiveTest, ObjectWithoutScalarsWritesZeroCountThenItsArrays)
{
    ArraysOnlySample sample;
    sample.values.PushBack(5);
    std::vector<uint8_t> expected;
    // The scalar count is written even when it is zero, so a reader always finds both counts.
    AppendU32(expected, 0);
    AppendU32(expected, 1);
    AppendKey(expected, "values");
    AppendU32(expected, 1);
    AppendU32(expected, 5);
    EXPECT_EQ(expected, ArchiveOf(sample));
}

TEST_F(PropertyArchiveTest, RoundTripRestoresEveryValueAndLeavesTheReaderAfterTheArchive)
{
    std::vector<uint8_t> bytes = ArchiveOf(m_full);
    bytes.push_back(0xEE); // whatever follows the archive
    ArchiveSample copy;
    ByteReader reader(bytes.data(), bytes.size());
    ASSERT_EQ(ReadResult::Ok, ReadProperties(reader, copy));
    // The reader stops right after the archive and leaves the trailing 0xEE unread.
    EXPECT_EQ(bytes.size() - 1, reader.Position());

    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(-7, copy.count);
    EXPECT_EQ(0x01020304u, copy.mask);
    EXPECT_EQ(0.5f, copy.volume);
    EXPECT_TRUE(copy.title == "abc");
    ASSERT_EQ(2u, copy.scores.Size());
    EXPECT_EQ(-20, copy.scores[1]);
    ASSERT_EQ(2u, copy.names.Size());
    EXPECT_TRUE(copy.names[0] == "ab");
    EXPECT_TRUE(copy.names[1] == "");
    // Writing the copy again gives the same bytes, which also covers the fields not checked one by
    // one above, such as `unlocked` and `scores[0]`.
    EXPECT_EQ(ArchiveOf(m_full), ArchiveOf(copy));
}

TEST_F(PropertyArchiveTest, TouchesOnlyTheEntriesTheArchiveNames)
{
    std::vector<uint8_t> bytes;
    AppendU32(bytes, 1);
    AppendKey(bytes, "count");
    AppendU32(bytes, 99);
    // An empty array section; `title` and `scores` are not named, so they keep their values.
    AppendU32(bytes, 0);

    ArchiveSample sample;
    sample.title = "kept";
    sample.scores.PushBack(1);
    ASSERT_EQ(ReadResult::Ok, ReadInto(bytes, sample));
    EXPECT_EQ(99, sample.count);
    EXPECT_TRUE(sample.title == "kept");
    EXPECT_EQ(1u, sample.scores.Size());
}

TEST_F(PropertyArchiveTest, ArrayEntryOverwritesItsCountAndGrowsButNeverShrinks)
{
    const auto scoresEntry = [](uint32_t n)
    {
        std::vector<uint8_t> bytes;
        AppendU32(bytes, 0);
        AppendU32(bytes, 1);
        AppendKey(bytes, "scores");
        // The element count n replaces the first n elements. Traced: a 5-element vector read with
        // n = 2 becomes 100, 101, 2, 3, 4, and a 2-element vector read with n = 5 grows to all
        // five values.
        AppendU32(bytes, n);
        for (uint32_t i = 0; i < n; ++i)
            AppendU32(bytes, 100 + i);
        return bytes;
    };

    ArchiveSample longer;
    for (int32_t i = 0; i < 5; ++i)
        longer.scores.PushBack(i);
    ASSERT_EQ(ReadResult::Ok, ReadInto(scoresEntry(2), longer));
    ASSERT_EQ(5u, longer.scores.Size());
    EXPECT_EQ((std::vector<int32_t>{100, 101, 2, 3, 4}),
              std::vector<int32_t>(longer.scores.begin(), longer.scores.end()));

    ArchiveSample shorter;
    shorter.scores.PushBack(7);
    shorter.scores.PushBack(8);
    ASSERT_EQ(ReadResult::Ok, ReadInto(scoresEntry(5), shorter));
    EXPECT_EQ((std::vector<int32_t>{100, 101, 102, 103, 104}),
              std::vector<int32_t>(shorter.scores.begin(), shorter.scores.end()));
}

TEST_F(PropertyArchiveTest, ScalarOfAValueTypeTheArchiveDoesNotCarryFailsTheWrite)
{
    DoubleSample sample;
    ByteVector bytes;
    // A byte already in the buffer; a failing write must append nothing, not even the scalar
    // count, so the size stays 1.
    bytes.PushBack(0x42);
    EXPECT_EQ(WriteResult::UnsupportedValueType, WriteProperties(sample, bytes));
    EXPECT_EQ(1u, bytes.Size()); // nothing appended
}

// Every damaged archive is refused as a whole and leaves the object exactly as
// it was.
class DamagedArchiveTest : public PropertyArchiveTest
{
protected:
    // The target has non-default `count`, `title` and `scores`, so any partial store would show
    // up; it is compared through its archive bytes rather than field by field.
    void ExpectRejected(const std::vector<uint8_t>& bytes, ReadResult expected, const char* what)
    {
        ArchiveSample target;
        target.count = 1234;
        target.title = "before";
        target.scores.PushBack(1);
        const std::vector<uint8_t> before = ArchiveOf(target);
        EXPECT_EQ(expected, ReadInto(bytes, target)) << what;
        EXPECT_EQ(before, ArchiveOf(target)) << what;
    }
};

TEST_F(DamagedArchiveTest, ArchiveCutAtAnyByteIsRejected)
{
    const std::vector<uint8_t> bytes = ArchiveOf(m_full);
    // Every prefix from the empty one up to one byte short must fail; a whole archive is never
    // found before the last byte.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        ArchiveSample target;
        target.count = 1234;
        const std::vector<uint8_t> before = ArchiveOf(target);
        EXPECT_NE(ReadResult::Ok, ReadInto(prefix, target)) << "cut at " << cut;
        EXPECT_EQ(before, ArchiveOf(target)) << "cut at " << cut;
    }
}

TEST_F(DamagedArchiveTest, CorruptedCountsKeysAndLengthsAreRejected)
{
    const std::vector<uint8_t> good = ArchiveOf(m_full);
    // Offsets in the archive of m_full (see WritesEveryValueTypeInPropertyOrder).
    const size_t scalarCount = 0;
    const size_t firstKey = 4;
    // The scalar count is 4 bytes, flag's entry 9 (key plus one byte), count, mask and volume 12
    // each, and title's key 8, which gives the offset of title's length. `arrayCount` then skips
    // that length and "abc" with its zero, 8 bytes.
    const size_t titleLength = 4 + 9 + 12 + 12 + 12 + 8;
    const size_t arrayCount = titleLength + 8;
    const size_t scoresKey = arrayCount + 4;
    const size_t scoresCount = scoresKey + 8;
    // The last 12 bytes are the two names: 4 + 3 for "ab", then 4 + 1 for the empty string.
    const size_t namesFirstLength = good.size() - 12;

    struct Case
    {
        const char* what;
        size_t offset;
        uint32_t value;
        ReadResult expected;
    };
    // A count one too many makes the reader take the following bytes, misaligned, as a key that
    // names nothing, or run off the end when nothing follows. Length 3 ends the title on 'c'
    // instead of its zero, and length 0 leaves no room for the terminator.
    const Case cases[] = {
        {"scalar count one too many", scalarCount, 6, ReadResult::UnknownKey},
        {"scalar count past the end", scalarCount, 0xFFFFFFFFu, ReadResult::Truncated},
        {"array count past the end", arrayCount, 0x7FFFFFFFu, ReadResult::Truncated},
        {"array count one too many", arrayCount, 4, ReadResult::Truncated},
        {"element count past the end", scoresCount, 0x40000000u, ReadResult::Truncated},
        {"element count one too many", scoresCount, 3, ReadResult::UnknownKey},
        {"unknown scalar key", firstKey, 0x12345678u, ReadResult::UnknownKey},
        {"unknown array key", scoresKey, 0x12345678u, ReadResult::UnknownKey},
        {"string length past the end", titleLength, 0xFFFFFFF0u, ReadResult::Truncated},
        {"string without its terminator", titleLength, 3, ReadResult::MissingTerminator},
        {"string length zero", namesFirstLength, 0, ReadResult::MissingTerminator},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        // Each case patches a fresh copy of the good archive, so only one field is wrong at a
        // time.
        PutU32(bytes, c.offset, c.value);
        ExpectRejected(bytes, c.expected, c.what);
    }
}

TEST_F(DamagedArchiveTest, EntryInTheWrongSectionIsRejected)
{
    std::vector<uint8_t> scalarNamingArray;
    AppendU32(scalarNamingArray, 1);
    AppendKey(scalarNamingArray, "scores");
    // A value where an array entry would have its element count; the key alone decides the
    // rejection.
    AppendU32(scalarNamingArray, 5);
    AppendU32(scalarNamingArray, 0);
    ExpectRejected(scalarNamingArray, ReadResult::WrongSection, "scalar entry naming an array key");

    std::vector<uint8_t> arrayNamingScalar;
    AppendU32(arrayNamingScalar, 0);
    AppendU32(arrayNamingScalar, 1);
    AppendKey(arrayNamingScalar, "count");
    AppendU32(arrayNamingScalar, 1);
    AppendU32(arrayNamingScalar, 5);
    ExpectRejected(arrayNamingScalar, ReadResult::WrongSection, "array entry naming a scalar key");
}

TEST_F(DamagedArchiveTest, LateFaultLeavesEarlierEntriesUnstored)
{
    // Valid scalars, then an array entry with an unknown key: nothing of the
    // archive may be stored.
    std::vector<uint8_t> bytes;
    AppendU32(bytes, 1);
    AppendKey(bytes, "count");
    AppendU32(bytes, 5);
    AppendU32(bytes, 1);
    AppendKey(bytes, "no_such_key");
    // The element count is zero, so the unknown key is the only fault in the archive.
    AppendU32(bytes, 0);
    ExpectRejected(bytes, ReadResult::UnknownKey, "unknown key after valid entries");
}
} // namespace
