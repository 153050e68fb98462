#pragma once

#include "Core/String.h"
#include "Core/WString.h"

// How the progress trackers tell the player what was earned: texts looked up
// by key in the current language, and on-screen notifications queued by the
// world view.
class ProgressAnnouncer
{
public:
    virtual ~ProgressAnnouncer() = default;
    virtual WString LookupText(const String& key) = 0;
    virtual void QueueNotification(const WString& text) = 0;
};
