/*
 * Loads, makes and uses the local Ed25519 signing key with libsodium. LoadOrCreate either reads
 * the 64-byte secret key and checks that its two halves belong together, or makes a new pair and
 * writes it to a private file through a temporary and a rename; only on success is the identity
 * valid. Sign and Verify wrap the detached signature calls, and the secret key is wiped when the
 * object is destroyed.
 */
#include "platform/store/PeerIdentity.h"

#include "platform/os/UserFolders.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{
constexpr size_t kSecretKeySize = crypto_sign_SECRETKEYBYTES;
static_assert(kSecretKeySize == 64 && crypto_sign_PUBLICKEYBYTES == 32 && crypto_sign_BYTES == 64);

bool EnsureSodium()
{
    // sodium_init runs once per process; its outcome is remembered and every later call sees it.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Writes the bytes to a private temporary (0600 from its creation) and renames
// it over path, so the key file is never readable by others nor seen in part.
bool WritePrivateFile(const std::string& path, const uint8_t* bytes, size_t size)
{
    const std::string temporary = path + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode given to open applies only when it creates the file, so fchmod also narrows a
    // leftover temporary; the data is synced before the rename so the key file never appears with
    // bytes missing.
    bool ok = fchmod(fd, 0600) == 0 && write(fd, bytes, size) == static_cast<ssize_t>(size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    // On any failure the temporary is removed and the file at path keeps its old content.
    unlink(temporary.c_str());
    return false;
}
} // namespace

PeerIdentity::~PeerIdentity()
{
    // The secret key is wiped so it does not stay in released memory.
    sodium_memzero(m_secretKey.data(), m_secretKey.size());
}

std::string PeerIdentity::KeyFilePath(const std::string& userFolder)
{
    return userFolder + "/peer-identity.key";
}

void PeerIdentity::Generate()
{
    m_valid = EnsureSodium() && crypto_sign_keypair(m_publicKey.data(), m_secretKey.data()) == 0;
}

PeerIdentity::LoadResult PeerIdentity::LoadOrCreate(const std::string& userFolder)
{
    m_valid = false;
    if (!EnsureSodium() || !MakePrivateFolder(userFolder))
        return LoadResult::Failed;
    const std::string path = KeyFilePath(userFolder);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
    {
        // One byte more than a key is read so a longer file is caught: only a read of exactly 64
        // bytes is taken, and a short, long or failed read makes the load fail without touching
        // the file.
        uint8_t bytes[kSecretKeySize + 1];
        const ssize_t count = read(fd, bytes, sizeof(bytes));
        close(fd);
        if (count != static_cast<ssize_t>(kSecretKeySize))
            return LoadResult::Failed;
        std::copy(bytes, bytes + kSecretKeySize, m_secretKey.begin());
        sodium_memzero(bytes, sizeof(bytes));
        // The public key is the secret key's second half; check that it belongs.
        PublicKey derived{};
        if (crypto_sign_ed25519_sk_to_pk(derived.data(), m_secretKey.data()) != 0)
            return LoadResult::Failed;
        uint8_t seed[crypto_sign_SEEDBYTES];
        // The seed is the first half of the stored key; regenerating the pair from it and
        // comparing all 64 bytes proves the stored public half matches, which a file with a
        // changed second half does not pass.
        crypto_sign_ed25519_sk_to_seed(seed, m_secretKey.data());
        std::array<uint8_t, 64> check{};
        crypto_sign_seed_keypair(derived.data(), check.data(), seed);
        sodium_memzero(seed, sizeof(seed));
        const bool matches = sodium_memcmp(check.data(), m_secretKey.data(), check.size()) == 0;
        sodium_memzero(check.data(), check.size());
        if (!matches)
            return LoadResult::Failed;
        m_publicKey = derived;
        m_valid = true;
        return LoadResult::Loaded;
    }
    // Any key file that cannot be opened leads here, and a new pair is made and saved at that
    // path.
    Generate();
    if (!m_valid || !WritePrivateFile(path, m_secretKey.data(), m_secretKey.size()))
    {
        m_valid = false;
        return LoadResult::Failed;
    }
    return LoadResult::Created;
}

PeerIdentity::Signature PeerIdentity::Sign(const uint8_t* bytes, size_t size) const
{
    Signature signature{};
    // An invalid identity returns a zero-filled signature instead of signing.
    if (m_valid)
        crypto_sign_detached(signature.data(), nullptr, bytes, size, m_secretKey.data());
    return signature;
}

bool PeerIdentity::Verify(const PublicKey& key, const uint8_t* bytes, size_t size, const Signature& signature)
{
    return EnsureSodium() && crypto_sign_verify_detached(signature.data(), bytes, size, key.data()) == 0;
}

} // namespace Platform
