#pragma once

#include "game/match/play/RemoteWorldLog.h"

// The stand-in until the developer tools exist: sends nothing.
class NullRemoteWorldLog final : public RemoteWorldLog
{
public:
    void Send(const AIWorld&, const EventDescription&, const String&) override {}
};
