/*
 * Picks the IPv4 address peers are told to reach, in the order the header gives, and turns
 * endpoints into text. The server probe opens a lobby connection only to learn which local address
 * the system uses towards the server.
 */
#include "platform/store/PeerAddress.h"

#include "platform/store/RedisLobbyBackend.h"

#include <cstdlib>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Platform
{

namespace
{
const char* Setting(const char* name)
{
    // An empty variable counts as unset, so a blank setting falls through to the next choice.
    const char* const value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The local address of a connection to the lobby server, or empty when it
// cannot be reached.
std::string AddressTowardsServer(const char* server)
{
    const char* const password = Setting("VANTORR_LOBBY_PASSWORD");
    RedisLobbyBackend probe(server, password != nullptr ? password : "");
    std::string error;
    // The error text from Open is not kept; only the local address of the connection matters here.
    probe.Open(error);
    return probe.GetLocalAddress();
}
} // namespace

std::string ChoosePeerAddress()
{
    if (const char* const configured = Setting("VANTORR_PEER_ADDRESS"))
        return configured;
    if (const char* const server = Setting("VANTORR_LOBBY_SERVER"))
    {
        const std::string towardsServer = AddressTowardsServer(server);
        if (!towardsServer.empty())
            return towardsServer;
    }
    const std::string found = FirstNonLoopbackAddress();
    return found.empty() ? "127.0.0.1" : found;
}

std::string FirstNonLoopbackAddress()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return std::string();
    std::string found;
    // The loop stops at the first address found, so the order getifaddrs reports decides among
    // several interfaces.
    for (const ifaddrs* it = interfaces; it != nullptr && found.empty(); it = it->ifa_next)
    {
        // Entries with no address, IPv6 entries, and interfaces that are down or loopback are
        // skipped.
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET || (it->ifa_flags & IFF_UP) == 0 ||
            (it->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const in_addr address = reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr;
        if (inet_ntop(AF_INET, &address, text, sizeof(text)) != nullptr)
            found = text;
    }
    freeifaddrs(interfaces);
    return found;
}

std::string FormatPeerEndpoint(const PeerEndpoint& endpoint)
{
    in_addr address{};
    address.s_addr = htonl(endpoint.address);
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &address, text, sizeof(text)) == nullptr)
        return std::string();
    return std::string(text) + ":" + std::to_string(endpoint.port);
}

} // namespace Platform
