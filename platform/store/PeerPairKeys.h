#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{

// The keys of one pair of members, agreed from each side's X25519 exchange key
// (carried in their tickets): one key tags what this side sends, the other
// checks what it receives. A datagram carries its sequence number and a tag
// over the number and the bytes; a datagram whose tag fails (forged, or made
// with another pair's keys) or whose number was already accepted (replayed)
// is refused. The keys never leave this object.
class PeerPairKeys
{
public:
    using ExchangeKey = std::array<uint8_t, 32>;
    static constexpr size_t kTagSize = 32;
    // Sequence numbers more than this far behind the newest accepted one are
    // refused as too old to tell from a replay.
    static constexpr uint64_t kReplayWindow = 64;

    PeerPairKeys();
    ~PeerPairKeys();
    PeerPairKeys(const PeerPairKeys&) = delete;
    PeerPairKeys& operator=(const PeerPairKeys&) = delete;

    // This side's exchange key, made fresh for each pair.
    const ExchangeKey& GetExchangeKey() const { return m_publicKey; }
    // Agrees the pair's keys with the remote exchange key; the member with the
    // lower id takes the client role so both sides agree. False when the
    // remote key is unusable.
    bool Agree(uint64_t localId, uint64_t remoteId, const ExchangeKey& remoteKey);
    bool IsAgreed() const { return m_agreed; }

    // Appends the next sequence number and the tag to a datagram body:
    // body, u64 sequence, tag.
    std::vector<uint8_t> Seal(const uint8_t* body, size_t size);
    // Checks a sealed datagram and strips number and tag; false (and body
    // untouched) when it is forged, replayed, too old or too short.
    bool Open(const uint8_t* datagram, size_t size, std::vector<uint8_t>& body);

private:
    std::array<uint8_t, 32> m_secretKey{};
    ExchangeKey m_publicKey{};
    std::array<uint8_t, 32> m_sendKey{};
    std::array<uint8_t, 32> m_receiveKey{};
    bool m_agreed = false;
    uint64_t m_nextSendSequence = 1;
    uint64_t m_newestReceived = 0;
    uint64_t m_receivedMask = 0; // bit i: newest - i was accepted
};

} // namespace Platform
