// The property archive reader (game events, progress and settings records)
// over arbitrary bytes, read into a record that already holds values.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzArchiveSample.h"
#include "FuzzCheck.h"
#include "game/match/events/PropertyArchive.h"

namespace
{
bool SameBytes(const ByteVector& left, const ByteVector& right)
{
    return left.Size() == right.Size() &&
           (left.Size() == 0 || std::memcmp(left.Data(), right.Data(), left.Size()) == 0);
}

ByteVector ArchiveOf(const FuzzArchiveSample& object)
{
    ByteVector bytes;
    FuzzCheck(WriteProperties(object, bytes) == WriteResult::Ok);
    return bytes;
}

// Values a rejected archive must not disturb.
void Preset(FuzzArchiveSample& object)
{
    object.flag = true;
    object.count = -3;
    object.mask = 0x10;
    object.volume = 0.25f;
    object.title = "kept";
    object.counts.PushBack(7);
    object.titles.PushBack(String("kept"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzArchiveSample::RegisterKeys();
    FuzzArchiveSample object;
    Preset(object);
    const ByteVector before = ArchiveOf(object);

    ByteReader reader(data, size);
    if (ReadProperties(reader, object) != ReadResult::Ok)
    {
        // The archive is checked in full before anything is stored.
        FuzzCheck(SameBytes(before, ArchiveOf(object)));
        return 0;
    }

    // The archive is what the reader consumed: that prefix alone reads too.
    const size_t consumed = reader.Position();
    FuzzCheck(consumed <= size);
    FuzzArchiveSample prefixOnly;
    ByteReader prefix(data, consumed);
    FuzzCheck(ReadProperties(prefix, prefixOnly) == ReadResult::Ok && prefix.IsAtEnd());

    // What was read, written again and read into a fresh record, writes the
    // same bytes.
    const ByteVector written = ArchiveOf(object);
    FuzzArchiveSample copy;
    ByteReader again(written);
    FuzzCheck(ReadProperties(again, copy) == ReadResult::Ok && again.IsAtEnd());
    FuzzCheck(SameBytes(written, ArchiveOf(copy)));
    return 0;
}
