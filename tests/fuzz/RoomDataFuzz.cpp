// The room data text a lobby carries over arbitrary text: it either fails
// (no bytes) or decodes to bytes whose text is exactly the one read, the form
// having one spelling per byte.

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "game/online/RoomDataText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const String text(reinterpret_cast<const char*>(data), size);
    ByteVector bytes;
    if (!RoomDataText::Decode(text, bytes))
    {
        FuzzCheck(bytes.Size() == 0);
        return 0;
    }
    FuzzCheck(bytes.Size() * 3 == size);
    FuzzCheck(RoomDataText::Encode(bytes) == text);
    return 0;
}
