#pragma once

#include "Content/ResourceFile.h"

// Counts the ends of a package load and keeps the last result.
class RecordingResourceFileListener final : public ResourceFileListener
{
public:
    void OnResourceFileLoaded(bool loaded) override
    {
        ++calls;
        lastLoaded = loaded;
    }

    int calls = 0;
    bool lastLoaded = false;
};
