/*
 * Derives one pair's send and receive keys from X25519 exchange keys with libsodium's key
 * exchange, then seals and opens datagrams with HMAC-SHA-512/256 tags and a sliding replay window.
 * Each object makes its own exchange key pair; Agree must succeed before Open accepts anything,
 * and a new Agree restarts both the sending sequence and the replay window.
 */
#include "platform/store/PeerPairKeys.h"

#include <sodium.h>

namespace Platform
{
namespace
{
static_assert(crypto_kx_PUBLICKEYBYTES == 32 && crypto_kx_SECRETKEYBYTES == 32 &&
              crypto_kx_SESSIONKEYBYTES == 32);
static_assert(crypto_auth_BYTES == PeerPairKeys::kTagSize && crypto_auth_KEYBYTES == 32);

constexpr size_t kSequenceSize = 8;

void Tag(const std::array<uint8_t, 32>& key, const uint8_t* body, size_t size, const uint8_t* sequence,
         uint8_t* tag)
{
    crypto_auth_hmacsha512256_state state;
    crypto_auth_hmacsha512256_init(&state, key.data(), key.size());
    // The sequence is hashed before the body, and Open passes the received bytes in the same
    // order.
    crypto_auth_hmacsha512256_update(&state, sequence, kSequenceSize);
    crypto_auth_hmacsha512256_update(&state, body, size);
    crypto_auth_hmacsha512256_final(&state, tag);
}
} // namespace

PeerPairKeys::PeerPairKeys()
{
    if (sodium_init() >= 0)
        crypto_kx_keypair(m_publicKey.data(), m_secretKey.data());
}

PeerPairKeys::~PeerPairKeys()
{
    sodium_memzero(m_secretKey.data(), m_secretKey.size());
    sodium_memzero(m_sendKey.data(), m_sendKey.size());
    sodium_memzero(m_receiveKey.data(), m_receiveKey.size());
}

bool PeerPairKeys::Agree(uint64_t localId, uint64_t remoteId, const ExchangeKey& remoteKey)
{
    int result = -1;
    // The lower id runs the client side and the higher the server side, so one side's send key is
    // the other's receive key; equal ids leave result at -1 and the pair unagreed.
    if (localId < remoteId)
        result = crypto_kx_client_session_keys(m_receiveKey.data(), m_sendKey.data(), m_publicKey.data(),
                                               m_secretKey.data(), remoteKey.data());
    else if (localId > remoteId)
        result = crypto_kx_server_session_keys(m_receiveKey.data(), m_sendKey.data(), m_publicKey.data(),
                                               m_secretKey.data(), remoteKey.data());
    m_agreed = result == 0;
    m_nextSendSequence = 1;
    m_newestReceived = 0;
    m_receivedMask = 0;
    return m_agreed;
}

std::vector<uint8_t> PeerPairKeys::Seal(const uint8_t* body, size_t size)
{
    std::vector<uint8_t> datagram(body, body + size);
    const uint64_t sequence = m_nextSendSequence++;
    // The sequence follows the body little-endian; a 10-byte body gives a 50-byte datagram: 10
    // body, 8 sequence, 32 tag.
    for (size_t i = 0; i < kSequenceSize; ++i)
        datagram.push_back(static_cast<uint8_t>(sequence >> (8 * i)));
    datagram.resize(size + kSequenceSize + kTagSize);
    Tag(m_sendKey, body, size, datagram.data() + size, datagram.data() + size + kSequenceSize);
    return datagram;
}

bool PeerPairKeys::Open(const uint8_t* datagram, size_t size, std::vector<uint8_t>& body)
{
    if (!m_agreed || size < kSequenceSize + kTagSize)
        return false;
    const size_t bodySize = size - kSequenceSize - kTagSize;
    const uint8_t* sequenceBytes = datagram + bodySize;
    uint8_t expected[kTagSize];
    Tag(m_receiveKey, datagram, bodySize, sequenceBytes, expected);
    // The tag is compared in constant time and checked before the sequence is read, so only
    // authentic datagrams move the replay window.
    if (sodium_memcmp(expected, sequenceBytes + kSequenceSize, kTagSize) != 0)
        return false;
    uint64_t sequence = 0;
    for (size_t i = 0; i < kSequenceSize; ++i)
        sequence |= uint64_t{sequenceBytes[i]} << (8 * i);
    // Zero is refused: sending starts at 1 and the newest received also starts at 0.
    if (sequence == 0)
        return false;
    if (sequence > m_newestReceived)
    {
        // Moving forward shifts the mask: with newest 10, sequence 12 shifts it by 2 and sets bit
        // 0, so bit 2 now stands for 10.
        const uint64_t shift = sequence - m_newestReceived;
        m_receivedMask = shift >= 64 ? 0 : m_receivedMask << shift;
        m_receivedMask |= 1;
        m_newestReceived = sequence;
    }
    else
    {
        // An older number is taken once: with newest 12, sequence 11 has age 1 and passes while
        // bit 1 is clear, 10 again finds bit 2 set and is refused, and anything 64 or more behind
        // is refused outright.
        const uint64_t age = m_newestReceived - sequence;
        if (age >= kReplayWindow || (m_receivedMask >> age) & 1u)
            return false;
        m_receivedMask |= uint64_t{1} << age;
    }
    body.assign(datagram, datagram + bodySize);
    return true;
}

} // namespace Platform
