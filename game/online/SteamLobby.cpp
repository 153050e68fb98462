/*
 * Wraps the platform lobby service. Create, Join and Search each send a request with a callback
 * that checks the alive flag and that request's ticket before calling OnCreated, OnJoined or
 * OnSearched. Those update the lobby id, owner and member list, then emit the matching signal.
 * Lobby events reach OnLobbyEvent through the handler set in the constructor and are filtered by
 * lobby id. Each remote member goes into the peer transport before it is listed and leaves it
 * after its departure signal. The list owns its entries, and listeners receive copies.
 */
#include "game/online/SteamLobby.h"

#include "game/online/LobbyKeyValue.h"
#include "game/online/PersonaText.h"
#include "game/online/RoomDataText.h"

#include <utility>

namespace
{

// Set by the most recently constructed lobby and cleared only by that same object's destructor, so
// a later instance takes over GetInstance.
SteamLobby* g_instance = nullptr;

// The lobby holds four: a room has at most four seats.
constexpr uint32_t kRoomMemberLimit = 4;

} // namespace

SteamLobby::SteamLobby(Platform::LobbyService& service, Platform::PeerTransport* peers)
    : m_service(service), m_peers(peers), m_alive(MakeShared<bool>(true))
{
    // The handler holds only a weak reference to the alive flag. Once m_alive is released with
    // this object, Lock gives null and a late event is ignored.
    const WeakPtr<bool> alive(m_alive);
    m_service.SetEventHandler(
        [this, alive](const Platform::LobbyEvent& event)
        {
            if (alive.Lock())
                OnLobbyEvent(event);
        });
    g_instance = this;
}

SteamLobby::~SteamLobby()
{
    // Unhooked first so no event can reach an object being destroyed.
    m_service.SetEventHandler(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
    ClearMembers();
}

SteamLobby* SteamLobby::GetInstance()
{
    return g_instance;
}

void SteamLobby::Create(const Vector<LobbySearchKey>& keys)
{
    // Kept so OnCreated can publish them once the lobby exists.
    m_roomKeys = keys;
    ClearMembers();
    // Raising the ticket makes the answer to any earlier create stale. Leave raises it too.
    const uint32_t ticket = ++m_createTicket;
    const WeakPtr<bool> alive(m_alive);
    m_service.CreateLobby(kRoomMemberLimit,
                          [this, alive, ticket](Platform::StoreResult result, uint64_t lobbyId)
                          {
                              if (alive.Lock() && ticket == m_createTicket)
                                  OnCreated(result, lobbyId);
                          });
}

void SteamLobby::OnCreated(Platform::StoreResult result, uint64_t lobbyId)
{
    if (result != Platform::StoreResult::Ok)
    {
        m_createFinished.EmitOverCopy(&LobbyResultListener::OnLobbyResult, false);
        return;
    }
    m_lobbyId = lobbyId;
    // The creator is the owner of the new lobby, so owner and local member are the same id.
    m_ownerId = m_service.GetLocalMember().id;
    if (m_peers != nullptr)
        m_peers->SetLobby(lobbyId);
    // Published here, once the lobby id is known, not in Create.
    PublishSearchKeys(m_roomKeys);
    // The local member heads the list and is never put in the peer directory.
    AddMember(m_service.GetLocalMember(), true);
    m_createFinished.EmitOverCopy(&LobbyResultListener::OnLobbyResult, true);
}

void SteamLobby::Join(uint64_t lobbyId)
{
    ClearMembers();
    const uint32_t ticket = ++m_joinTicket;
    const WeakPtr<bool> alive(m_alive);
    m_service.JoinLobby(lobbyId,
                        [this, alive, ticket](Platform::StoreResult result)
                        {
                            if (alive.Lock() && ticket == m_joinTicket)
                                OnJoined(result);
                        });
}

void SteamLobby::OnJoined(Platform::StoreResult result)
{
    // A refused entry ends here: nothing of the lobby is taken over.
    if (result != Platform::StoreResult::Ok)
    {
        m_joinFinished.EmitOverCopy(&LobbyResultListener::OnLobbyResult, false);
        return;
    }
    // Lobby id, owner and member list are all taken from the service's state after the join.
    const Platform::LobbyState& lobby = m_service.GetLobby();
    const uint64_t localId = m_service.GetLocalMember().id;
    m_lobbyId = lobby.lobbyId;
    if (m_peers != nullptr)
        m_peers->SetLobby(m_lobbyId);
    AddMember(m_service.GetLocalMember(), true);
    m_ownerId = lobby.ownerId;
    // The members already there, in the order they joined; the own entry is
    // listed once, with the local flag.
    for (const Platform::LobbyMemberEntry& entry : lobby.members)
    {
        if (entry.id != localId)
            AddMember(entry, false);
    }
    m_joinFinished.EmitOverCopy(&LobbyResultListener::OnLobbyResult, true);
}

void SteamLobby::Leave()
{
    // A create or join under way is called off and its answer not heard.
    ++m_createTicket;
    ++m_joinTicket;
    m_service.LeaveLobby();
    m_leftLobby.EmitOverCopy(&LobbyNoticeListener::OnLobbyNotice);
}

void SteamLobby::Search(const Vector<LobbySearchKey>& filters)
{
    // The store compares the keys as numbers: the value goes as a number, not
    // as its text.
    const Vector<LobbyKeyValue> values = BuildLobbyKeyValues(filters);
    // Filters are indexed by the same i as values, so BuildLobbyKeyValues must give one entry per
    // filter, in the same order.
    std::vector<Platform::LobbyFilter> byNumber;
    for (size_t i = 0; i < values.Size(); ++i)
        byNumber.push_back(
            Platform::LobbyFilter{values[i].key.CStr(), filters[i].value, values[i].comparison});

    // Only the latest search's answer reaches OnSearched.
    const uint32_t ticket = ++m_searchTicket;
    const WeakPtr<bool> alive(m_alive);
    m_service.SearchLobbies(
        byNumber,
        [this, alive, ticket](Platform::StoreResult result, std::vector<Platform::LobbyListing> lobbies)
        {
            if (alive.Lock() && ticket == m_searchTicket)
                OnSearched(result, lobbies);
        });
}

void SteamLobby::OnSearched(Platform::StoreResult result, const std::vector<Platform::LobbyListing>& lobbies)
{
    // A failed search answers like an empty one: a search has no failure.
    Vector<LobbySearchResult> results;
    if (result == Platform::StoreResult::Ok)
    {
        for (const Platform::LobbyListing& listing : lobbies)
        {
            // Lobbies without the room data key, with an empty value or with text Decode refuses
            // are all skipped.
            const auto text = listing.data.find(RoomDataText::kDataKey);
            LobbySearchResult found;
            found.lobbyId = listing.lobbyId;
            // No room data: the lobby carries no room. Text this game did not
            // write: the lobby is not offered.
            if (text == listing.data.end() || text->second.empty() ||
                !RoomDataText::Decode(String(text->second.c_str()), found.roomData))
                continue;
            results.PushBack(found);
        }
    }
    // Emitted for a failed search too, with an empty list. The rooms are not stored here:
    // AppendSearchResults does that.
    m_searchFinished.EmitOverCopy(&LobbySearchListener::OnLobbySearch, results);
}

void SteamLobby::SetRoomData(const ByteVector& bytes)
{
    // Each call rewrites the whole room data value under the one key.
    m_service.SetLobbyData(RoomDataText::kDataKey, RoomDataText::Encode(bytes).CStr());
}

void SteamLobby::PublishSearchKeys(const Vector<LobbySearchKey>& keys)
{
    // Values go as their text here, while Search sends filter values as numbers.
    for (const LobbyKeyValue& value : BuildLobbyKeyValues(keys))
        m_service.SetLobbyData(value.key.CStr(), value.value.CStr());
}

const LobbyMember* SteamLobby::GetLocalMember() const
{
    // Found only in the member list, so this is null until a create or join has succeeded, and
    // again after ClearMembers.
    return FindMember(m_service.GetLocalMember().id);
}

const LobbyMember* SteamLobby::GetOwner() const
{
    return FindMember(m_ownerId);
}

bool SteamLobby::HasMember(uint64_t memberId) const
{
    return FindMember(memberId) != nullptr;
}

bool SteamLobby::IsLocalOwner() const
{
    const LobbyMember* const local = GetLocalMember();
    const LobbyMember* const owner = GetOwner();
    // False when either member is missing, for example before the owner's entry has been listed.
    return local != nullptr && owner != nullptr && local->id == owner->id;
}

void SteamLobby::AppendSearchResults(const Vector<LobbySearchResult>& results)
{
    for (const LobbySearchResult& result : results)
        m_searchResults.PushBack(result);
}

void SteamLobby::OnLobbyEvent(const Platform::LobbyEvent& event)
{
    // Events for any other lobby are ignored, including those from a lobby left before a new
    // create or join changed m_lobbyId.
    if (event.lobbyId != m_lobbyId)
        return;
    switch (event.kind)
    {
    case Platform::LobbyEvent::Kind::MemberEntered:
        OnMemberEntered(event.member);
        break;
    case Platform::LobbyEvent::Kind::MemberLeft:
        OnMemberLeft(event.member.id, event.ownerId);
        break;
    case Platform::LobbyEvent::Kind::ConnectionLost:
        m_connectionLost.EmitOverCopy(&LobbyNoticeListener::OnLobbyNotice);
        break;
    }
}

void SteamLobby::OnMemberEntered(const Platform::LobbyMemberEntry& entry)
{
    // A repeated entry event is dropped, so the directory and the listeners see each member once.
    if (HasMember(entry.id))
        return;
    if (m_peers != nullptr)
        m_peers->SetMember(entry.id, entry.endpoint, entry.key);
    const LobbyMember member{entry.id, WidenPersonaName(entry.name), false};
    // Listeners run before the member is pushed, so HasMember is still false for it during
    // MemberEntered.
    m_memberEntered.EmitOverCopy(&LobbyMemberListener::OnLobbyMember, member);
    m_members.PushBack(MakeOwned<LobbyMember>(member));
}

void SteamLobby::OnMemberLeft(uint64_t memberId, uint64_t newOwnerId)
{
    // The owner changes only when the owner leaves and a different owner is named. If the new
    // owner is not listed, OwnerReplaced is not emitted.
    if (memberId == m_ownerId && newOwnerId != m_ownerId)
    {
        m_ownerId = newOwnerId;
        if (const LobbyMember* const owner = FindMember(newOwnerId))
        {
            // A copy goes to the listeners because they may change the list and leave the pointer
            // dangling.
            const LobbyMember copy = *owner;
            m_ownerReplaced.EmitOverCopy(&LobbyMemberListener::OnLobbyMember, copy);
        }
    }
    for (size_t i = 0; i < m_members.Size(); ++i)
    {
        if (m_members[i]->id != memberId)
            continue;
        const LobbyMember copy = *m_members[i];
        m_memberDeparted.EmitOverCopy(&LobbyMemberListener::OnLobbyMember, copy);
        // A listener may have changed the list: find the member again.
        for (size_t j = 0; j < m_members.Size(); ++j)
        {
            if (m_members[j]->id == memberId)
            {
                m_members.EraseAt(j);
                break;
            }
        }
        // The peer entry is dropped only after the listeners have heard of the departure.
        if (m_peers != nullptr)
            m_peers->RemoveMember(memberId);
        // Only the first entry with that id is handled. An unknown id changes nothing here beyond
        // the owner step above.
        return;
    }
}

void SteamLobby::ClearMembers()
{
    // Leaves the peer directory, the owner and the lobby id untouched.
    m_members.Clear();
}

LobbyMember& SteamLobby::AddMember(const Platform::LobbyMemberEntry& entry, bool isLocal)
{
    // The local machine is never entered in its own directory.
    if (!isLocal && m_peers != nullptr)
        m_peers->SetMember(entry.id, entry.endpoint, entry.key);
    m_members.PushBack(MakeOwned<LobbyMember>(LobbyMember{entry.id, WidenPersonaName(entry.name), isLocal}));
    // The entry is owned on the heap, so the reference stays valid while it remains listed, even
    // as the list grows.
    return *m_members[m_members.Size() - 1];
}

const LobbyMember* SteamLobby::FindMember(uint64_t memberId) const
{
    for (const OwnerPtr<LobbyMember>& member : m_members)
    {
        if (member->id == memberId)
            return member.Get();
    }
    return nullptr;
}
