#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{

// The state of the link to one member.
enum class PeerLinkState
{
    Pending,  // no ticket of the member accepted yet; data waits
    Accepted, // the member's ticket was accepted: data flows
    Failed,   // its ticket was refused, none came within 30 s, or it fell silent 10 s
    Unknown,  // no link is open to that member
};

// What the game's connection layer needs of the peer packets: links to room
// members by id, each carrying whole packets reliably and in order once the
// member's ticket was accepted.
class PeerNetwork
{
public:
    virtual ~PeerNetwork() = default;
    // Opens the link to a member (sending this member's ticket); false for a
    // member the network does not know.
    virtual bool Open(uint64_t memberId) = 0;
    // Closes the link; what is still unacknowledged is sent for a short while.
    virtual void Close(uint64_t memberId) = 0;
    virtual PeerLinkState GetState(uint64_t memberId) const = 0;
    // Queues one packet for the member; false when it cannot be taken.
    virtual bool Send(uint64_t memberId, const uint8_t* bytes, size_t size) = 0;
    // The member's oldest delivered packet; false when none waits.
    virtual bool Receive(uint64_t memberId, std::vector<uint8_t>& packet) = 0;
};

} // namespace Platform
