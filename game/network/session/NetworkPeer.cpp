/*
 * Held messages reach the relay only once the peer has joined, oldest first; pausing skips only
 * the relay's Update, so a joined, paused peer still has its held messages sent.
 */
#include "game/network/session/NetworkPeer.h"

#include <utility>

NetworkPeer::NetworkPeer(uint64_t memberId, const WString& name, OwnerPtr<MessageRelay> relay)
    : m_id(memberId), m_name(name), m_relay(std::move(relay))
{
}

void NetworkPeer::SetMemberData(const ByteVector& data)
{
    m_memberData = data;
    m_joined = true;
}

bool NetworkPeer::Hold(OwnerPtr<NetworkMessage> message)
{
    // At the cap the whole queue is emptied and the new message is dropped too: the 513th Hold
    // finds 512 held and ends with none.
    if (m_held.Size() >= kMaxHeld)
    {
        m_held.Clear();
        return false;
    }
    m_held.PushBack(std::move(message));
    return true;
}

void NetworkPeer::FlushQueued()
{
    if (m_joined)
    {
        for (const OwnerPtr<NetworkMessage>& message : m_held)
            m_relay->Send(*message);
    }
    m_held.Clear();
    m_relay->Flush();
}

void NetworkPeer::DeliverHeld()
{
    if (m_joined)
    {
        for (const OwnerPtr<NetworkMessage>& message : m_held)
            m_relay->Send(*message);
        m_held.Clear();
    }
    if (!m_paused)
        m_relay->Update();
}
