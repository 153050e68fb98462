/*
 * Encodes, signs and checks the tickets peers exchange. Each field is written little-endian after
 * a version byte, and the signature covers exactly those 79 bytes; Serialize appends the 64-byte
 * signature and Parse reads the same layout back. CheckTicket tests the signature before any
 * field, so the later checks only judge fields the sender signed.
 */
#include "platform/store/PeerTicket.h"

#include <algorithm>

namespace Platform
{
namespace
{
// Tickets issued this much ahead of the receiver's clock still count.
constexpr uint64_t kAllowedSkewMs = 5000;

void Put(std::vector<uint8_t>& bytes, uint64_t value, size_t size)
{
    // Least significant byte first: port 8080 (0x1F90) is written as 0x90, then 0x1F.
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t Get(const uint8_t*& cursor, size_t size)
{
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= uint64_t{cursor[i]} << (8 * i);
    // The cursor moves past the bytes read, so successive calls walk the fields in order.
    cursor += size;
    return value;
}

std::vector<uint8_t> SignedPart(const PeerTicket& ticket)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(PeerTicket::kSize);
    bytes.push_back(PeerTicket::kVersion);
    Put(bytes, ticket.userId, 8);
    Put(bytes, ticket.recipientId, 8);
    Put(bytes, ticket.lobbyId, 8);
    Put(bytes, ticket.endpoint.address, 4);
    Put(bytes, ticket.endpoint.port, 2);
    Put(bytes, ticket.issuedMs, 8);
    Put(bytes, ticket.expiresMs, 8);
    bytes.insert(bytes.end(), ticket.exchangeKey.begin(), ticket.exchangeKey.end());
    return bytes;
}
} // namespace

std::vector<uint8_t> PeerTicket::Serialize() const
{
    std::vector<uint8_t> bytes = SignedPart(*this);
    bytes.insert(bytes.end(), signature.begin(), signature.end());
    return bytes;
}

bool PeerTicket::Parse(const uint8_t* bytes, size_t size, PeerTicket& ticket)
{
    // The size test is the only length check; the reads below rely on it.
    if (size != kSize || bytes[0] != kVersion)
        return false;
    const uint8_t* cursor = bytes + 1;
    ticket.userId = Get(cursor, 8);
    ticket.recipientId = Get(cursor, 8);
    ticket.lobbyId = Get(cursor, 8);
    ticket.endpoint.address = static_cast<uint32_t>(Get(cursor, 4));
    ticket.endpoint.port = static_cast<uint16_t>(Get(cursor, 2));
    ticket.issuedMs = Get(cursor, 8);
    ticket.expiresMs = Get(cursor, 8);
    std::copy(cursor, cursor + 32, ticket.exchangeKey.begin());
    cursor += 32;
    std::copy(cursor, cursor + 64, ticket.signature.begin());
    return true;
}

void PeerTicket::Sign(const PeerIdentity& identity)
{
    const std::vector<uint8_t> part = SignedPart(*this);
    signature = identity.Sign(part.data(), part.size());
}

bool PeerTicket::HasValidSignature(const PeerIdentity::PublicKey& key) const
{
    const std::vector<uint8_t> part = SignedPart(*this);
    return PeerIdentity::Verify(key, part.data(), part.size(), signature);
}

TicketCheck CheckTicket(const PeerTicket& ticket, const PeerIdentity::PublicKey& senderKey,
                        uint64_t localUserId, uint64_t lobbyId, const PeerEndpoint& source, uint64_t nowMs)
{
    if (!ticket.HasValidSignature(senderKey))
        return TicketCheck::BadSignature;
    if (ticket.recipientId != localUserId)
        return TicketCheck::WrongRecipient;
    if (ticket.lobbyId != lobbyId)
        return TicketCheck::WrongLobby;
    if (!(ticket.endpoint == source))
        return TicketCheck::WrongEndpoint;
    // Issue times up to 5 s in the receiver's future pass: at now 1000 ms, issued 6000 is accepted
    // and issued 6001 is not yet valid.
    if (nowMs + kAllowedSkewMs < ticket.issuedMs)
        return TicketCheck::NotYetValid;
    // The expiry instant itself already counts as expired.
    if (nowMs >= ticket.expiresMs)
        return TicketCheck::Expired;
    return TicketCheck::Accepted;
}

} // namespace Platform
