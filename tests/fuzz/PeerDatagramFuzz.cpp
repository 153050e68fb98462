// The peer transport's readers over arbitrary bytes: a ticket either fails to
// parse or reads back to the same bytes, and a sealed datagram either fails
// or opens to exactly its body.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "platform/store/PeerPairKeys.h"
#include "platform/store/PeerTicket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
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
    return 0;
}
