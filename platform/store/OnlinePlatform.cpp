/*
 * Brings up online play in dependency order: the peer identity from the user folder, then the peer
 * transport that signs with it, then the lobby service that advertises the transport's endpoint
 * and the identity's public key. Teardown runs the other way, lobby service first.
 */
#include "platform/store/OnlinePlatform.h"

#include "platform/store/LobbyServiceFactory.h"
#include "platform/store/PeerAddress.h"

namespace Platform
{

OnlinePlatform::~OnlinePlatform()
{
    // The lobby service leaves its lobby before the transport closes.
    m_lobbies.reset();
    m_transport.reset();
}

bool OnlinePlatform::Start(const std::string& userFolder, uint64_t userId, const std::string& personaName,
                           std::string& error)
{
    if (m_identity.LoadOrCreate(userFolder) == PeerIdentity::LoadResult::Failed)
    {
        error = "the peer identity " + PeerIdentity::KeyFilePath(userFolder) + " cannot be read or made";
        return false;
    }
    PeerTransport::Config config;
    config.localId = userId;
    config.address = ChoosePeerAddress();
    auto transport = std::make_unique<PeerTransport>(m_identity, config);
    if (!transport->Start())
    {
        error = "no peer socket can be bound to " + config.address;
        return false;
    }
    LobbyServiceOptions options;
    options.localMember.id = userId;
    options.localMember.name = personaName;
    options.localMember.endpoint = transport->GetEndpoint();
    options.localMember.key = m_identity.GetPublicKey();
    // The transport is kept only after it started and the lobby service is made only then, so
    // after a failed Start both stay empty and RunCallbacks does nothing.
    m_transport = std::move(transport);
    m_lobbies = CreateLobbyService(options);
    return true;
}

void OnlinePlatform::RunCallbacks()
{
    if (m_lobbies)
        m_lobbies->RunCallbacks();
}

} // namespace Platform
