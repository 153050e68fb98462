#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "game/devtools/TCPDataChannel.h"
#include "game/match/play/RemoteWorldLog.h"

// The viewer's TCP port.
constexpr uint16_t kWorldStateLogPort = 34000;

// WorldStateLog: sends each snapshot it is given as one "UpdateWorldState"
// document to the viewer at the logging host. The channel is made by the
// first send and kept: a host changed later applies from the next start. With
// no viewer a send costs at most one bounded connect attempt, and a failed
// attempt is not repeated for a few seconds.
class WorldStateLog final : public RemoteWorldLog
{
public:
    explicit WorldStateLog(uint16_t port = kWorldStateLogPort) : m_port(port) {}

    void Send(const AIWorld& snapshot, const EventDescription& event, const String& host) override;

    // The channel, once the first document was sent; null before.
    const TCPDataChannel* GetChannel() const { return m_channel.Get(); }

private:
    uint16_t m_port;
    SharedPtr<TCPDataChannel> m_channel;
};
