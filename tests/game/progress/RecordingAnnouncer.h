#pragma once

#include <string>
#include <vector>

#include "game/progress/ProgressAnnouncer.h"

// Texts are their keys in brackets; notifications are kept as narrow text.
class RecordingAnnouncer final : public ProgressAnnouncer
{
public:
    WString LookupText(const String& key) override
    {
        return WidenString(String::ConcatCString(String::ConcatCString(String("<"), key.CStr()), ">"));
    }
    void QueueNotification(const WString& text) override { notes.push_back(NarrowString(text).CStr()); }

    std::vector<std::string> notes;
};
