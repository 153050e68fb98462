/*
 * Turns each snapshot into an UpdateWorldState document and sends it over a reconnecting TCP
 * channel made on the first call with that call's host.
 */
#include "game/devtools/WorldStateLog.h"

#include "game/devtools/WorldStateXml.h"

void WorldStateLog::Send(const AIWorld& snapshot, const EventDescription&, const String& host)
{
    const DataBuffer message = PrintWorldState(snapshot);
    if (!m_channel)
    {
        TCPDataChannelSettings settings;
        settings.host = host;
        settings.port = m_port;
        settings.connectNow = true;
        settings.reconnect = true;
        m_channel = CreateTCPDataChannel(settings);
    }
    m_channel->SendBuffer(message);
}
