/*
 * Runs one room search as a lobby request. Start subscribes the listener to the lobby's
 * search-finished signal and then starts the search, and Stop unsubscribes it. Each finished
 * search adds its rooms to the lobby's results before the relay emits SearchDone.
 */
#include "game/online/requests/SearchRoomsRequest.h"

#include "game/match/play/RoomEventRelay.h"
#include "game/online/requests/OnlineLobby.h"

SearchRoomsRequest::SearchRoomsRequest(LobbyRequestContext& context, const Vector<LobbySearchKey>& filters)
    : LobbyRequest(context), m_filters(filters),
      m_listener(new LobbySearchMethod<SearchRoomsRequest>(this, &SearchRoomsRequest::OnSearchFinished))
{
}

void SearchRoomsRequest::Start()
{
    // The listener is connected before the search starts, so a finish that arrives at once still
    // reaches OnSearchFinished.
    GetLobby().SearchFinished().Connect(m_listener);
    GetLobby().Search(m_filters);
}

void SearchRoomsRequest::Stop()
{
    GetLobby().SearchFinished().Disconnect(m_listener);
}

void SearchRoomsRequest::OnSearchFinished(const Vector<LobbySearchResult>& results)
{
    // Results are appended, not replaced, so they build up until ClearSearchResults. SearchDone
    // comes after the append, so listeners already see the new rooms.
    GetLobby().AppendSearchResults(results);
    GetRelay().EmitSearchDone();
}
