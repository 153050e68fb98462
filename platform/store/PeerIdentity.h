#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform
{

// The local user's signing identity for peer traffic: an Ed25519 key pair
// kept in "<userFolder>/peer-identity.key" (the 64-byte secret key, mode 0600,
// written whole). The secret key never leaves this object: callers get the
// public key and signatures, and nothing of it is ever logged.
class PeerIdentity
{
public:
    using PublicKey = std::array<uint8_t, 32>;
    using Signature = std::array<uint8_t, 64>;

    enum class LoadResult
    {
        Loaded,
        Created,
        Failed, // the folder or file cannot be read or written, or the file is damaged
    };

    PeerIdentity() = default;
    ~PeerIdentity();
    PeerIdentity(const PeerIdentity&) = delete;
    PeerIdentity& operator=(const PeerIdentity&) = delete;

    // Reads the key pair, or makes and saves a new one when the file is missing.
    // A damaged file is reported (Failed) and left as it is.
    LoadResult LoadOrCreate(const std::string& userFolder);
    // A key pair that is never saved (tests, a user folder that cannot be written).
    void Generate();

    bool IsValid() const { return m_valid; }
    const PublicKey& GetPublicKey() const { return m_publicKey; }
    Signature Sign(const uint8_t* bytes, size_t size) const;

    static bool Verify(const PublicKey& key, const uint8_t* bytes, size_t size, const Signature& signature);
    static std::string KeyFilePath(const std::string& userFolder);

private:
    std::array<uint8_t, 64> m_secretKey{};
    PublicKey m_publicKey{};
    bool m_valid = false;
};

} // namespace Platform
