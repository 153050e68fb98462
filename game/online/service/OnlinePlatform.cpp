#include "game/online/service/OnlinePlatform.h"

#include "platform/store/LobbyServiceFactory.h"
#include "platform/store/Store.h"

#include <cstdio>

OwnerPtr<OnlinePlatform> OnlinePlatform::Create(Platform::Store& store)
{
    OwnerPtr<OnlinePlatform> platform(new OnlinePlatform());
    // A key pair per run: every member learns it from the lobby, so nothing
    // needs to last longer than the process.
    platform->m_identity.Generate();
    Platform::PeerTransport::Config config;
    config.localId = store.GetUserId();
    config.address = Platform::PeerTransport::ConfiguredAddress();
    platform->m_transport = std::make_unique<Platform::PeerTransport>(platform->m_identity, config);
    if (!platform->m_transport->Start())
    {
        std::fprintf(stderr, "online: the peer transport cannot listen on %s\n", config.address.c_str());
        return {};
    }
    Platform::LobbyServiceOptions options;
    options.localMember.id = store.GetUserId();
    options.localMember.name = store.GetPersonaName();
    options.localMember.endpoint = platform->m_transport->GetEndpoint();
    options.localMember.key = platform->m_identity.GetPublicKey();
    platform->m_lobbyService = Platform::CreateLobbyService(options);
    if (!platform->m_lobbyService)
    {
        std::fprintf(stderr, "online: no lobby service could be made\n");
        return {};
    }
    platform->m_lobby.Reset(new SteamLobby(*platform->m_lobbyService, platform->m_transport.get()));
    return platform;
}

// The lobby goes before the service it talks through, and both before the
// transport its members are listed in.
OnlinePlatform::~OnlinePlatform()
{
    m_lobby.Reset();
    m_lobbyService.reset();
    m_transport.reset();
}
