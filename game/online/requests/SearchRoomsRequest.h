#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/network/session/LobbySearchKey.h"
#include "game/online/LobbySearchListener.h"
#include "game/online/requests/LobbyRequest.h"

// SearchRoomsRequest: searches rooms with the filters; the rooms found join
// the lobby's search results and the relay announces SearchDone (also when
// none were found). It stays current until something else is pushed.
class SearchRoomsRequest final : public LobbyRequest
{
public:
    SearchRoomsRequest(LobbyRequestContext& context, const Vector<LobbySearchKey>& filters);

    void Start() override;
    void Stop() override;

private:
    void OnSearchFinished(const Vector<LobbySearchResult>& results);

    Vector<LobbySearchKey> m_filters;
    SharedPtr<LobbySearchListener> m_listener;
};
