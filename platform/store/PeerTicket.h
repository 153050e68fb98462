#pragma once

#include "platform/store/PeerIdentity.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{

// Where a member's peer socket listens: an IPv4 address and a port, both in
// host order.
struct PeerEndpoint
{
    uint32_t address = 0;
    uint16_t port = 0;
    bool operator==(const PeerEndpoint& other) const
    {
        return address == other.address && port == other.port;
    }
};

// A member's introduction to one other member of one lobby: who it is, whom
// it talks to, where it listens, for how long the ticket holds and the X25519
// key from which the pair's datagram keys come, signed with the member's
// Ed25519 identity. The byte form is fixed: a version byte, the fields little-
// endian in table order, then the 64-byte signature over everything before it.
struct PeerTicket
{
    static constexpr uint8_t kVersion = 1;
    static constexpr size_t kSignedSize = 1 + 8 + 8 + 8 + 4 + 2 + 8 + 8 + 32;
    static constexpr size_t kSize = kSignedSize + 64;

    uint64_t userId = 0;
    uint64_t recipientId = 0;
    uint64_t lobbyId = 0;
    PeerEndpoint endpoint;
    // Milliseconds of the calendar clock: the ticket holds from issued up to
    // (not including) expires.
    uint64_t issuedMs = 0;
    uint64_t expiresMs = 0;
    std::array<uint8_t, 32> exchangeKey{};
    PeerIdentity::Signature signature{};

    // The signed byte form.
    std::vector<uint8_t> Serialize() const;
    // Fills a ticket from exactly kSize bytes of the right version; false otherwise.
    static bool Parse(const uint8_t* bytes, size_t size, PeerTicket& ticket);

    void Sign(const PeerIdentity& identity);
    bool HasValidSignature(const PeerIdentity::PublicKey& key) const;
};

// Why a ticket was refused.
enum class TicketCheck
{
    Accepted,
    BadSignature,
    WrongRecipient,
    WrongLobby,
    WrongEndpoint, // the datagram did not come from where the ticket says
    NotYetValid,
    Expired,
};

// Checks a received ticket against the sender's known key, this member, the
// lobby, the endpoint it came from and the calendar time (a little clock skew
// is allowed at the start).
TicketCheck CheckTicket(const PeerTicket& ticket, const PeerIdentity::PublicKey& senderKey,
                        uint64_t localUserId, uint64_t lobbyId, const PeerEndpoint& source, uint64_t nowMs);

} // namespace Platform
