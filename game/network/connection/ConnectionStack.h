#pragma once

#include "Core/SharedPtr.h"
#include "game/network/connection/DatagramConnection.h"
#include "platform/store/PeerNetwork.h"

#include <cstdint>

// The security key every peer of a room frames its packets with: the setting
// VANTORR_PEER_KEY (16 hexadecimal digits), or the game's built-in key.
struct PeerSecurityKey
{
    uint32_t low;
    uint32_t high;
};
PeerSecurityKey GetPeerSecurityKey();

// The stack of connection layers to one remote member, top down: statistics,
// security framing, fault simulation (its own generator, seeded with 0) and
// the peer network's link. The result is the top; each layer holds the next.
SharedPtr<DatagramConnection> CreateDatagramStack(uint64_t remoteId, Platform::PeerNetwork& network,
                                                  const PeerSecurityKey& key);
