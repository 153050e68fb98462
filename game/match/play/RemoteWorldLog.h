#pragma once

#include "Core/String.h"

class AIWorld;
struct EventDescription;

// RemoteWorldLog: the developers' remote world-state log: sends the state of
// a match, as a computer-player snapshot, with the event that led to it to
// the logging host. The developer tools implement it.
class RemoteWorldLog
{
public:
    virtual ~RemoteWorldLog() = default;

    virtual void Send(const AIWorld& snapshot, const EventDescription& event, const String& host) = 0;
};
