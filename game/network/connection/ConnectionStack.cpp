/*
 * Chooses the key the security layer frames packets with and assembles the layered connection to
 * one remote member. GetPeerSecurityKey takes an override from the environment when it parses as
 * hexadecimal, else the built-in value, and splits it into 32-bit halves. CreateDatagramStack
 * builds the layers bottom up, so each one wraps the layer created before it.
 */
#include "game/network/connection/ConnectionStack.h"

#include "Core/MersenneTwister.h"
#include "game/network/connection/LossyDatagramConnection.h"
#include "game/network/connection/QuellinSecurityDatagramConnection.h"
#include "game/network/connection/StatisticsDatagramConnection.h"
#include "game/network/connection/SteamDatagramConnection.h"

#include <cstdlib>

namespace
{
// The built-in key; every peer must use the same one.
constexpr uint64_t kBuiltInKey = 0x5EC0DA7A1F00D5A1u;

// 1 to 16 hexadecimal digits; false for anything else.
bool ParseKey(const char* text, uint64_t& key)
{
    uint64_t value = 0;
    int digits = 0;
    // digits counts the characters read; a 17th valid digit returns false before shifting, so no
    // high digit is silently dropped. Any other character fails, so "0x1A" is rejected while "1A"
    // gives 26.
    for (; text[digits] != '\0'; ++digits)
    {
        const char c = text[digits];
        uint64_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint64_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint64_t>(c - 'A' + 10);
        else
            return false;
        if (digits == 16)
            return false;
        value = value << 4 | digit;
    }
    if (digits == 0)
        return false;
    key = value;
    return true;
}
} // namespace

PeerSecurityKey GetPeerSecurityKey()
{
    uint64_t key = kBuiltInKey;
    const char* setting = std::getenv("VANTORR_PEER_KEY");
    if (setting != nullptr && !ParseKey(setting, key))
        key = kBuiltInKey; // a malformed setting is ignored; the value itself is never logged
    // The low half takes bits 0-31 and the high half bits 32-63.
    return PeerSecurityKey{static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32)};
}

SharedPtr<DatagramConnection> CreateDatagramStack(uint64_t remoteId, Platform::PeerNetwork& network,
                                                  const PeerSecurityKey& key)
{
    const SharedPtr<DatagramConnection> link(new SteamDatagramConnection(remoteId, network));
    // Every stack seeds its generator with 0, so each connection's fault simulation draws the same
    // sequence.
    const SharedPtr<MersenneTwister> random(MersenneTwister::Create(0).Detach());
    const SharedPtr<DatagramConnection> lossy(new LossyDatagramConnection(link, random));
    const SharedPtr<DatagramConnection> security(
        new QuellinSecurityDatagramConnection(lossy, key.low, key.high));
    return SharedPtr<DatagramConnection>(new StatisticsDatagramConnection(security));
}
