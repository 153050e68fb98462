/*
 * Builds a peer in three layers: a datagram stack to the member keyed with the peer security key,
 * a dispatcher over it, and a relay over the dispatcher, which the peer owns.
 */
#include "game/network/session/PeerConnection.h"

#include "game/network/connection/ConnectionStack.h"
#include "game/network/dispatch/MessageDispatcher.h"
#include "game/network/relay/MessageRelay.h"

OwnerPtr<NetworkPeer> CreatePeerConnection(Platform::PeerNetwork& network, uint64_t memberId,
                                           const WString& name)
{
    const SharedPtr<DatagramConnection> stack = CreateDatagramStack(memberId, network, GetPeerSecurityKey());
    OwnerPtr<MessageRelay> relay = MakeOwned<MessageRelay>(MakeOwned<MessageDispatcher>(stack));
    return MakeOwned<NetworkPeer>(memberId, name, std::move(relay));
}
