// The lobby folder's lobby file over arbitrary text (another machine writes
// it): the text either fails as a whole or reads as a record within the
// lobby limits whose written form reads back and writes again unchanged.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/store/LobbyRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Platform::LobbyRecord record;
    if (!record.Parse(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    FuzzCheck(record.id != 0 && record.memberLimit != 0 && record.memberLimit <= Platform::kMaxLobbyMembers);
    FuzzCheck(record.members.size() <= record.memberLimit);
    FuzzCheck(record.data.size() <= Platform::kMaxLobbyDataKeys);

    const std::string written = record.Format();
    Platform::LobbyRecord again;
    FuzzCheck(again.Parse(written));
    FuzzCheck(again.Format() == written);
    FuzzCheck(again.ToState().members.size() == record.members.size());
    return 0;
}
