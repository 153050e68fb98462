#pragma once

#include "Core/OwnerPtr.h"
#include "Core/WString.h"
#include "game/network/session/NetworkPeer.h"
#include "platform/store/PeerNetwork.h"

#include <cstdint>

// A peer for one room member: its relay and dispatcher over a new connection
// stack to the member, framed with the room's security key. Making it opens
// the link at once (the member is sent this member's ticket).
OwnerPtr<NetworkPeer> CreatePeerConnection(Platform::PeerNetwork& network, uint64_t memberId,
                                           const WString& name);
