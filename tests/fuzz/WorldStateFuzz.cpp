// The world-state reader over arbitrary text: a document it takes, written
// again, reads back to the same document.

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "game/ai/AIWorld.h"
#include "game/devtools/WorldStateXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SharedPtr<AIWorld> world;
    const WorldStateReadResult result = ReadWorldStateText(reinterpret_cast<const char*>(data), size, world);
    FuzzCheck((result == WorldStateReadResult::Ok) == static_cast<bool>(world));
    if (!world)
        return 0;

    // Numbers settle after one pass through the text; from then on the text
    // is a fixed point.
    const DataBuffer once = PrintWorldState(*world);
    SharedPtr<AIWorld> again;
    FuzzCheck(ReadWorldStateText(reinterpret_cast<const char*>(once.Data()), once.Size(), again) ==
              WorldStateReadResult::Ok);
    const DataBuffer twice = PrintWorldState(*again);
    SharedPtr<AIWorld> third;
    FuzzCheck(ReadWorldStateText(reinterpret_cast<const char*>(twice.Data()), twice.Size(), third) ==
              WorldStateReadResult::Ok);
    const DataBuffer thrice = PrintWorldState(*third);
    FuzzCheck(twice.Size() == thrice.Size());
    for (size_t i = 0; i < twice.Size() && i < thrice.Size(); ++i)
        FuzzCheck(twice[i] == thrice[i]);
    return 0;
}
