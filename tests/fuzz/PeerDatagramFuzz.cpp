// The peer transport's readers over arbitrary bytes: a ticket either fails to
// parse or reads back to the same bytes, and a datagram sealed with keys the
// harness does not hold either fails or opens to exactly its body.
//
// The bytes are then also read as a series of datagram bodies (each a u16
// length, then that many bytes) that the harness seals itself with the pair's
// other key and hands to an accepted link's reader, so the opened payload's
// parser and the reassembly behind it are reached: every body long enough for
// its frame is taken while the link stands, and no packet delivered passes
// the transport's bound.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "platform/store/PeerPairKeys.h"
#include "platform/store/PeerTicket.h"
#include "platform/store/PeerTransport.h"

namespace Platform
{
// Stands in for the socket: one accepted link to member 2 whose pair keys
// agree with the harness's sender.
class PeerTransportProbe
{
public:
    static constexpr uint64_t kLocalId = 1;
    static constexpr uint64_t kRemoteId = 2;
    // Ack, flags and fragment number before a fragment's bytes.
    static constexpr size_t kFrameHeader = 9;

    static bool Accept(PeerTransport& transport, PeerPairKeys& sender)
    {
        PeerTransport::Link& link = transport.m_links.try_emplace(kRemoteId, 0.0).first->second;
        link.state = PeerLinkState::Accepted;
        return link.keys->Agree(kLocalId, kRemoteId, sender.GetExchangeKey()) &&
               sender.Agree(kRemoteId, kLocalId, link.keys->GetExchangeKey());
    }

    static void Hand(PeerTransport& transport, const std::vector<uint8_t>& datagram)
    {
        transport.HandleSealed(transport.m_links.at(kRemoteId), datagram.data(), datagram.size(), 0.0);
    }
};
} // namespace Platform

namespace
{
using Platform::PeerTransportProbe;

void FuzzForeignBytes(const uint8_t* data, size_t size)
{
    Platform::PeerTicket ticket;
    if (Platform::PeerTicket::Parse(data, size, ticket))
        FuzzCheck(ticket.Serialize() == std::vector<uint8_t>(data, data + size));

    static Platform::PeerPairKeys local;
    static Platform::PeerPairKeys remote;
    static const bool agreed =
        local.Agree(1, 2, remote.GetExchangeKey()) && remote.Agree(2, 1, local.GetExchangeKey());
    FuzzCheck(agreed);
    std::vector<uint8_t> body;
    if (local.Open(data, size, body))
        FuzzCheck(body.size() + 8 + Platform::PeerPairKeys::kTagSize == size);
}

void FuzzSealedBodies(const uint8_t* data, size_t size)
{
    static Platform::PeerIdentity identity;
    Platform::PeerTransport::Config config;
    config.localId = PeerTransportProbe::kLocalId;
    Platform::PeerTransport transport(identity, config);
    Platform::PeerPairKeys sender;
    FuzzCheck(PeerTransportProbe::Accept(transport, sender));

    uint32_t refused = 0;
    size_t at = 0;
    while (at + 2 <= size)
    {
        size_t length = size_t{data[at]} | size_t{data[at + 1]} << 8;
        at += 2;
        if (length > size - at)
            length = size - at;
        const bool standing =
            transport.GetState(PeerTransportProbe::kRemoteId) == Platform::PeerLinkState::Accepted;
        if (!standing || length < PeerTransportProbe::kFrameHeader)
            ++refused;
        PeerTransportProbe::Hand(transport, sender.Seal(data + at, length));
        at += length;
    }
    FuzzCheck(transport.GetDroppedDatagrams() == refused);
    std::vector<uint8_t> packet;
    while (transport.Receive(PeerTransportProbe::kRemoteId, packet))
        FuzzCheck(packet.size() <= Platform::PeerTransport::kMaxPacketSize);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzForeignBytes(data, size);
    FuzzSealedBodies(data, size);
    return 0;
}
