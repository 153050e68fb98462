// The lobby folder's score board file over arbitrary text (another machine
// writes it): the text either fails as a whole or reads as a board whose
// written form reads back and writes again unchanged, and whose ranking holds
// every entry once, best first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/store/BoardRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Platform::BoardRecord board;
    if (!board.Parse(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    FuzzCheck(board.entries.size() <= Platform::kMaxBoardEntries);

    const std::string written = board.Format();
    Platform::BoardRecord again;
    FuzzCheck(again.Parse(written));
    FuzzCheck(again.Format() == written);

    const std::vector<Platform::BoardEntry> ranked = board.Ranked();
    FuzzCheck(ranked.size() == board.entries.size());
    for (size_t i = 0; i < ranked.size(); ++i)
    {
        FuzzCheck(ranked[i].rank == static_cast<int32_t>(i + 1));
        FuzzCheck(i == 0 || ranked[i - 1].score >= ranked[i].score);
    }
    return 0;
}
