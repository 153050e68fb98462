/*
 * Builds a valid package of four records and damages it, either by cutting it short at chosen
 * offsets or by overwriting kinds, counts and sizes. It then checks that each load ends, fails,
 * and raises exactly one fatal error 1 naming the file and, where known, the record. The offsets
 * follow the record layout the cases rely on: a kind byte, a 32-bit entry count at +1, 24-byte
 * table entries from +5 whose data size sits at +16, then the entries' data. Each damaged load
 * runs in a fresh bed, so FatalErrors starts empty.
 */
#include "ContentTestBed.h"

#include "Content/ResourceRecordKind.h"
#include "Core/StringId.h"
#include "tools/contentc/PackageWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{

uint64_t Id(const char* text)
{
    return MakeStringId(text).GetValue();
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Little-endian like PutU32, and written in place so the file's size is unchanged.
void SetU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = static_cast<uint8_t>(value >> (8 * i));
}

void SetU64(std::vector<uint8_t>& bytes, size_t offset, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[offset + size_t(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// A geometry of 2 position vertices and one index set of 1 triangle.
std::vector<uint8_t> SmallGeometry()
{
    // Bytes 0 to 31 are zeroed, so the vertex count lands at 32, the index-set count at 36, the
    // attribute mask at 40, the 2 × 12 vertex bytes at 44 and the triangle count at 68, the
    // offsets the damage cases use.
    std::vector<uint8_t> out(32, 0);
    PutU32(out, 2);   // vertices
    PutU32(out, 1);   // index sets
    PutU32(out, 0x1); // positions: 12 bytes each
    out.resize(out.size() + 24, 0x55);
    PutU32(out, 1);
    // One triangle is 3 indices of 2 bytes each.
    out.resize(out.size() + 6, 0);
    return out;
}

struct Layout
{
    std::vector<uint8_t> bytes;
    std::vector<size_t> recordStarts; // and the file's end last
};

// One record of each kind that can be damaged on its own; the records'
// offsets are found by building the package record by record.
Layout Build()
{
    std::vector<std::pair<uint8_t, std::vector<PackageWriter::Entry>>> records = {
        {uint8_t(ResourceRecordKind::Texture), {{0, Id("t"), {1, 2, 3, 4}}, {0, Id("u"), {5}}}},
        {uint8_t(ResourceRecordKind::StringTable), {{Id("x"), Id("x"), {0, 0, 0, 0}}}},
        {uint8_t(ResourceRecordKind::Geometry), {{0, Id("g"), SmallGeometry()}}},
        {uint8_t(ResourceRecordKind::Animation), {{0, Id("a"), {9, 9}}}},
    };
    Layout layout;
    PackageWriter package;
    // An empty package's size is its header's size, which is where record 0 starts.
    layout.recordStarts.push_back(package.Build().size());
    for (auto& record : records)
    {
        package.AddRecord(record.first, record.second);
        // Building after each AddRecord gives the length so far, which is where the next record
        // starts; the final push is the file's end.
        layout.recordStarts.push_back(package.Build().size());
    }
    layout.bytes = package.Build();
    return layout;
}

// Loads the damaged bytes and checks that the load ended, failed, and raised
// exactly one fatal error 1 that names the file and (when given) the record.
void ExpectCleanFailure(const std::vector<uint8_t>& bytes, int record, const std::string& trace)
{
    SCOPED_TRACE(trace);
    ContentTestBed bed;
    EXPECT_FALSE(bed.Load(bytes));
    const auto& errors = ContentTestBed::FatalErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, 1);
    EXPECT_NE(errors[0].second.find("package"), std::string::npos) << errors[0].second;
    // A negative record skips the record check, for damage to the file header.
    if (record >= 0)
    {
        EXPECT_NE(errors[0].second.find("record " + std::to_string(record)), std::string::npos)
            << errors[0].second;
    }
}

TEST(ResourceFileDamage, TheUndamagedPackageLoads)
{
    ContentTestBed bed;
    EXPECT_TRUE(bed.Load(Build().bytes));
    EXPECT_TRUE(ContentTestBed::FatalErrors().empty());
}

TEST(ResourceFileDamage, APackageCutAnywhereAroundARecordFailsCleanly)
{
    const Layout layout = Build();
    ExpectCleanFailure({}, -1, "empty file");
    // Eleven bytes end inside the 32-bit record count at offset 8, so the header itself is cut.
    ExpectCleanFailure(std::vector<uint8_t>(layout.bytes.begin(), layout.bytes.begin() + 11), -1,
                       "cut header");
    for (size_t record = 0; record + 1 < layout.recordStarts.size(); ++record)
    {
        const size_t start = layout.recordStarts[record];
        const size_t end = layout.recordStarts[record + 1];
        // At the record's start, inside its head, at its entry table, inside
        // the table, and at every byte of its data (the geometry's pieces).
        std::vector<size_t> cuts = {start, start + 3, start + 5, start + 6};
        // From the end of the first table entry onward, every offset up to the record's end is
        // tried; for the geometry record this walks through each counted piece of SmallGeometry.
        for (size_t cut = start + 5 + 24; cut < end; ++cut)
            cuts.push_back(cut);
        // A cut at the record's start leaves the header's record count promising a record that is
        // not there.
        for (size_t cut : cuts)
        {
            // Keeps a short record's fixed cuts from reaching its end, where the cut would fall in
            // the next record instead.
            if (cut >= end)
                continue;
            ExpectCleanFailure(std::vector<uint8_t>(layout.bytes.begin(), layout.bytes.begin() + long(cut)),
                               int(record),
                               "record " + std::to_string(record) + " cut at " + std::to_string(cut));
        }
    }
}

TEST(ResourceFileDamage, BadCountsAndKindsFailCleanly)
{
    const Layout layout = Build();
    const size_t texture = layout.recordStarts[0];
    const size_t strings = layout.recordStarts[1];
    const size_t geometry = layout.recordStarts[2];
    // Geometry has one entry, so its data follows a single 24-byte table entry.
    const size_t geometryData = geometry + 5 + 24;
    const size_t animation = layout.recordStarts[3];

    struct Case
    {
        const char* name;
        int record;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each case names the record the error must cite. The last case raises the header's record
    // count at offset 8 from 4 to 5, so the absent record is record 4. The string-table case
    // writes 3 over the table's four data bytes, so it claims texts its data doesn't hold.
    const Case cases[] = {
        {"kind 4", 1, [&](auto& b) { b[strings] = 4; }},
        {"kind 8", 3, [&](auto& b) { b[animation] = 8; }},
        {"kind 255", 0, [&](auto& b) { b[texture] = 255; }},
        {"entry count past the end", 0, [&](auto& b) { SetU32(b, texture + 1, 0xFFFFFFFFu); }},
        {"entry count one too many", 3, [&](auto& b) { SetU32(b, animation + 1, 2); }},
        {"data size past the end", 0, [&](auto& b) { SetU64(b, texture + 5 + 16, 0x7FFFFFFFu); }},
        {"vertex count past the end", 2, [&](auto& b) { SetU32(b, geometryData + 32, 0xFFFFFFFFu); }},
        {"index sets past the end", 2, [&](auto& b) { SetU32(b, geometryData + 36, 0x40000000u); }},
        {"triangle count past the end", 2, [&](auto& b) { SetU32(b, geometryData + 44 + 24, 0xFFFFFFFFu); }},
        {"string table texts past their data", 1, [&](auto& b) { SetU32(b, strings + 5 + 24, 3); }},
        {"record count past the end", 4, [&](auto& b) { SetU32(b, 8, 5); }},
    };
    for (const Case& c : cases)
    {
        // Every case damages its own copy, so one case's damage never leaks into the next.
        std::vector<uint8_t> bytes = layout.bytes;
        c.damage(bytes);
        ExpectCleanFailure(bytes, c.record, c.name);
    }
}

TEST(ResourceFileDamage, FieldsTheReaderDoesNotUseMayHoldAnything)
{
    const Layout layout = Build();
    std::vector<uint8_t> bytes = layout.bytes;
    // Overwrites the header's first two words, which sit before the record count at offset 8.
    SetU32(bytes, 0, 0xDEADBEEF);
    SetU32(bytes, 4, 0xFFFFFFFF);
    // A geometry entry's length comes from its own counts.
    SetU64(bytes, layout.recordStarts[2] + 5 + 16, 0xFFFFFFFFFFFFFFFFull);
    ContentTestBed bed;
    EXPECT_TRUE(bed.Load(bytes));
    EXPECT_TRUE(ContentTestBed::FatalErrors().empty());
    // The geometry is found, so its all-ones data size did not stop the load.
    EXPECT_NE(bed.geometry.FindResource(bed.GroupId(), 0, Id("g")), nullptr);
}

TEST(ResourceFileDamage, ADiskErrorEndsTheLoad)
{
    ContentTestBed bed;
    // The fake io fails reads with error 5, which the test expects as the first fatal error's
    // code.
    bed.io.readError = 5;
    EXPECT_FALSE(bed.Load(Build().bytes));
    ASSERT_FALSE(ContentTestBed::FatalErrors().empty());
    EXPECT_EQ(ContentTestBed::FatalErrors()[0].first, 5);
}

} // namespace
