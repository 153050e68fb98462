#pragma once

#include "platform/store/PeerTicket.h"

#include <string>

namespace Platform
{

// The IPv4 address this copy listens on and tells peers to reach, in dotted
// form: VANTORR_PEER_ADDRESS when set; with a lobby server
// (VANTORR_LOBBY_SERVER), the local address of a connection to it, which the
// other players reach as the server does; else, or when the server cannot be
// reached, the first interface that is up and not loopback; 127.0.0.1 when
// there is none.
std::string ChoosePeerAddress();

// The first IPv4 address of an interface that is up and not loopback, or
// empty.
std::string FirstNonLoopbackAddress();

// "a.b.c.d:port".
std::string FormatPeerEndpoint(const PeerEndpoint& endpoint);

} // namespace Platform
