#pragma once

#include "Content/ResourceFile.h"

#include <cstdint>
#include <utility>
#include <vector>

// Counts the ends of a package load and keeps the last result, and each
// progress report as (records read, record count).
class RecordingResourceFileListener final : public ResourceFileListener
{
public:
    void OnResourceFileLoaded(bool loaded) override
    {
        ++calls;
        lastLoaded = loaded;
    }
    void OnResourceFileProgress(uint32_t recordsRead, uint32_t recordCount) override
    {
        progress.emplace_back(recordsRead, recordCount);
    }

    int calls = 0;
    bool lastLoaded = false;
    std::vector<std::pair<uint32_t, uint32_t>> progress;
};
