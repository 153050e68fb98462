/*
 * Runs queue matchmaking as a state machine. Update is called once per frame: it turns a requested
 * start into a search, counts down a retry pause, and, once in a room, runs the ready countdown
 * and the host's match start. The room events that RelayListener passes on move searching, joining
 * and creating forward. A failed attempt returns the state to kSearchPending with a growing pause.
 * Leaving happens at once through Stop, or is deferred with m_leavePending until the outstanding
 * request answers. When a match starts, the room, order and seed go to the MatchStartHandler and
 * the session stops without leaving the room.
 */
#include "game/online/session/QueueGameRoomSession.h"

#include "Core/Format.h"
#include "Core/MessageLog.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/LevelsInfo.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/rooms/MatchStartBytes.h"
#include "game/online/rooms/RoomSearchKeys.h"
#include "game/online/rooms/RoomSync.h"
#include "game/online/session/SessionErrors.h"

#include <cstdio>
#include <ctime>

namespace
{
// Log line colours: white for details, red for errors, green for progress, orange for departures.
const ColourRgb kDetail{1.0f, 1.0f, 1.0f};
const ColourRgb kError{1.0f, 0.0f, 0.0f};
const ColourRgb kProgress{0.0f, 1.0f, 0.0f};
const ColourRgb kLeaving{1.0f, 0.5f, 0.0f};

// The countdown lines: 30, 20, 10 and 5 to 0 seconds left.
constexpr uint32_t kCountdownMask = 0x4010043F;

// Both overloads route through SessionLog, so every line gets the time stamp and also reaches
// standard error.
void Log(const char* text, const ColourRgb& colour)
{
    QueueGameRoomSession::SessionLog(text, colour);
}

void Log(Format& text, const ColourRgb& colour)
{
    QueueGameRoomSession::SessionLog(text.CStr(), colour);
}

const char* GameTypeText(int32_t gameType)
{
    // Any value other than 1 is logged as a friendly game.
    return gameType == 1 ? "Ranked" : "Friendly";
}

// The faction of a room character (1 -> 1, 2 -> 0, 3 -> 3, 4 -> 2); any
// faction for a member without one.
int32_t FactionOfCharacter(int32_t character)
{
    return character >= 1 && character <= RoomMember::kMaxCharacter ? CharacterToFaction(character) : -1;
}

RoomSearchFilter MakeFilterFromRoom(const RoomSettings& room, uint32_t slot)
{
    // Reverses the encoding BuildQueuedRoom uses. The map index drops the room-size offset, the
    // size comes from the used slots, and the faction comes from the local slot's character, or is
    // any (-1) when that slot is out of range or empty.
    RoomSearchFilter filter;
    filter.gameType = room.gameType;
    filter.map = room.mapId % MapCount();
    filter.playerAmount = AmountFilterOfRoomSize(static_cast<int32_t>(room.CountUsedSlots()));
    filter.faction = slot < RoomSettings::kSlotCount && room.slots[slot].occupied
                         ? FactionOfCharacter(room.slots[slot].member.character)
                         : -1;
    return filter;
}
} // namespace

// Hears the eight room events the queue follows and hands them on.
class QueueGameRoomSession::RelayListener final : public RoomEventListener
{
public:
    // Holds a reference to its session, so the session must be disconnected from the relay before
    // it is destroyed; the destructor's DisconnectHandlers call does this.
    explicit RelayListener(QueueGameRoomSession& owner) : m_owner(owner) {}

    void OnSessionError(uint32_t code) override { m_owner.OnError(code); }
    void OnSearchDone() override { m_owner.OnSearchDone(); }
    void OnRoomReady(uint64_t localId) override { m_owner.OnRoomCreated(localId); }
    void OnJoined(ByteReader* settings, uint64_t localId, const Vector<RoomStateMember>* members) override
    {
        m_owner.OnRoomJoined(*settings, localId, *members);
    }
    // The handler writes the accepted flag through the reference, and the relay reads it back.
    void OnMemberJoined(uint64_t memberId, const WString& name, ByteReader* data, bool* accepted) override
    {
        m_owner.OnMemberJoined(memberId, name, *data, *accepted);
    }
    void OnMemberLeft(uint64_t memberId) override { m_owner.OnMemberLeft(memberId); }
    void OnMemberDataBytes(uint64_t memberId, ByteReader* data, bool* accepted) override
    {
        m_owner.OnMemberData(memberId, *data, *accepted);
    }
    void OnStartMessage(ByteReader* data) override { m_owner.OnMatchStartMessage(*data); }

private:
    QueueGameRoomSession& m_owner;
};

QueueGameRoomSession::QueueGameRoomSession(OnlineService& online, MatchStartHandler& handler,
                                           GameRoomServices& services)
    : m_online(online), m_handler(handler), m_services(services), m_listener(new RelayListener(*this))
{
}

QueueGameRoomSession::~QueueGameRoomSession()
{
    // The listener is shared with the relay and refers to this session, so dropping its
    // connections stops callbacks into a destroyed object.
    DisconnectHandlers();
}

void QueueGameRoomSession::SessionLog(const char* text, const ColourRgb& colour)
{
    char stamp[100] = {};
    const std::time_t now = std::time(nullptr);
    // %x and %X follow the current locale, so the stamp's format changes with it.
    std::strftime(stamp, sizeof(stamp), "[%x %X]", std::localtime(&now));
    const String line = String::ConcatCString(String::ConcatCString(String(stamp), " "), text);
    if (MessageLog* log = GetMessageLog())
        log->Write(line, colour);
    std::fprintf(stderr, "online: %s\n", line.CStr());
}

void QueueGameRoomSession::ConnectHandlers()
{
    // Both calls are idempotent through m_connected, so Update, JoinQueueFromRoom and Stop can
    // call them in any order without connecting twice.
    if (m_connected)
        return;
    RoomEventRelay& relay = m_online.GetRoomEvents();
    relay.Errors().Connect(m_listener);
    relay.SearchDone().Connect(m_listener);
    relay.Joined().Connect(m_listener);
    relay.RoomReady().Connect(m_listener);
    relay.MembersJoined().Connect(m_listener);
    relay.MembersLeft().Connect(m_listener);
    relay.MemberData().Connect(m_listener);
    relay.StartMessages().Connect(m_listener);
    m_connected = true;
}

void QueueGameRoomSession::DisconnectHandlers()
{
    if (!m_connected)
        return;
    RoomEventRelay& relay = m_online.GetRoomEvents();
    // Disconnects in the reverse order of ConnectHandlers.
    relay.StartMessages().Disconnect(m_listener);
    relay.MemberData().Disconnect(m_listener);
    relay.MembersLeft().Disconnect(m_listener);
    relay.MembersJoined().Disconnect(m_listener);
    relay.RoomReady().Disconnect(m_listener);
    relay.Joined().Disconnect(m_listener);
    relay.SearchDone().Disconnect(m_listener);
    relay.Errors().Disconnect(m_listener);
    m_connected = false;
}

void QueueGameRoomSession::Update(float dt)
{
    switch (m_state)
    {
    case kIdle:
        if (!m_startRequested)
            return;
        // The request is used up before the leave check, so a LeaveQueue issued between SetFilter
        // and this frame cancels the start through Stop.
        m_startRequested = false;
        if (m_leavePending)
        {
            Stop();
            return;
        }
        Log("Joining Queue...", kDetail);
        ConnectHandlers();
        m_state = kSearchPending;
        Emit(&RoomQueueListener::OnQueueStarted);
        return;
    case kSearchPending:
        // Only NoteFailedAttempt sets a positive pause. After a clean error, such as a room lost
        // or unreadable, the search restarts on the next frame.
        if (m_retryWait > 0.0f)
        {
            // Nothing is outstanding during the pause: leaving need not wait for it.
            if (m_leavePending)
            {
                Stop();
                return;
            }
            m_retryWait -= dt;
            if (m_retryWait > 0.0f)
                return;
        }
        // Reached with no outstanding request, so a pending leave is handled once this search
        // answers in OnSearchDone.
        StartSearch();
        return;
    case kInRoom:
        if (m_leavePending)
        {
            Stop();
            return;
        }
        if (!IsRoomFull())
            return;
        // Only the host starts the match, and only once every occupied slot is ready. Members wait
        // for the start message.
        if (m_isHost && AllMembersReady())
        {
            StartHostedMatch();
            return;
        }
        // The countdown runs only while the local player is not ready. A ready player waits
        // without a timer.
        if (!IsSlotReady(m_localSlot))
            UpdateReadyTime(dt);
        return;
    default:
        return;
    }
}

void QueueGameRoomSession::UpdateReadyTime(float dt)
{
    const float old = m_readyTime;
    m_readyTime = old + dt;
    // Casting truncates toward zero, so 30 - t stays at 0 for t between 30 and 31, and after turns
    // -1 only at 31. That gives the extra second. For example, old 19.98 and new 20.01 give before
    // 10 and after 9, which logs 10s.
    const int32_t before = static_cast<int32_t>(kReadySeconds - old);
    const int32_t after = static_cast<int32_t>(kReadySeconds - m_readyTime);
    if (before != after)
    {
        const int32_t shown = before > 0 ? before : 0;
        // The shown < 32 check keeps the shift within the mask's width.
        if (shown < 32 && (kCountdownMask >> shown) & 1u)
            Log(Format("Time left for ready: {0}s.") << shown, kDetail);
    }
    // A player not ready a second after the countdown ran out leaves.
    if (after < 0)
        Stop();
}

uint32_t QueueGameRoomSession::GetReadySecondsLeft() const
{
    // Adds the same extra second as UpdateReadyTime, clamped to 0..30. For example, t = 0 gives
    // 31, shown as 30, and t = 10.2 gives 20.
    float left = kReadySeconds + 1.0f - m_readyTime;
    left = left < 0.0f ? 0.0f : (left > kReadySeconds ? kReadySeconds : left);
    return static_cast<uint32_t>(left);
}

void QueueGameRoomSession::SetFilter(const RoomSearchFilter& filter)
{
    // Leaving first means a search or room in progress ends before the new filter applies.
    // Update's idle case starts the new queue once the state is back at kIdle.
    if (m_state != kIdle)
        LeaveQueue();
    m_filter.Reset(new RoomSearchFilter(filter));
    m_startRequested = true;
}

void QueueGameRoomSession::JoinQueueFromRoom(OwnerPtr<RoomSettings> room, bool isHost, uint32_t localSlot)
{
    if (!room)
        return;
    // Takes ownership of the room. The session then enters kInRoom directly, with no search, so
    // the ready countdown can begin at once if the room is already full.
    m_room = static_cast<OwnerPtr<RoomSettings>&&>(room);
    m_filter.Reset(new RoomSearchFilter(MakeFilterFromRoom(*m_room, localSlot)));
    m_isHost = isHost;
    m_localSlot = localSlot;
    m_leavePending = false;
    ForgetFailures();
    ConnectHandlers();
    Emit(&RoomQueueListener::OnQueueStarted);
    Emit(&RoomQueueListener::OnRoomEntered);
    Log("Joined Queue from game room in progress.", kProgress);
    LogRoom();
    m_state = kInRoom;
    ResetReadyTimeWhenFull();
}

void QueueGameRoomSession::RequeueFromRoomSettings(const RoomSettings& room, uint32_t localSlot)
{
    SetFilter(MakeFilterFromRoom(room, localSlot));
}

void QueueGameRoomSession::LeaveQueue()
{
    // Nothing to leave while idle: a later queue must still start.
    if (m_leavePending || (m_state == kIdle && !m_startRequested))
        return;
    // In a room there is no outstanding request to wait for. In the other states the answer's
    // handler calls Stop when it sees m_leavePending.
    if (m_state == kInRoom)
    {
        Stop();
        return;
    }
    Log("Leaving Queue...", kDetail);
    m_leavePending = true;
}

void QueueGameRoomSession::Stop()
{
    // Only a room is left on the service. Searches, joins and creations still in flight are
    // ignored afterwards, because their handlers check the state.
    if (m_state == kInRoom)
    {
        Log("Leaving game room...", kLeaving);
        m_online.LeaveRoom();
        Emit(&RoomQueueListener::OnLeftRoom);
    }
    DisconnectHandlers();
    m_state = kIdle;
    m_leavePending = false;
    ForgetFailures();
    Emit(&RoomQueueListener::OnSessionStopped);
    Log("Left Queue.", kProgress);
}

void QueueGameRoomSession::StartSearch()
{
    // Only the first search of a run logs the filter and sets the phase and size. Later calls from
    // OnSearchDone keep m_searchPhase and m_searchPlayerCount as that handler just set them.
    if (m_state != kSearching)
    {
        const RoomSearchFilter& filter = *m_filter;
        if (filter.faction >= 0)
            LogAttemptStep((Format(" - AvailableFaction: {0}") << filter.faction).CStr(), kDetail);
        else
            LogAttemptStep(" - AvailableFaction: Any", kDetail);
        LogAttemptStep((Format(" - GameType: {0}") << GameTypeText(filter.gameType)).CStr(), kDetail);
        if (filter.map >= 0)
            LogAttemptStep((Format(" - Map: {0}") << filter.map).CStr(), kDetail);
        else
            LogAttemptStep(" - Map: Any", kDetail);
        if (filter.playerAmount != 0)
            LogAttemptStep((Format(" - PlayerAmount: {0}") << filter.playerAmount).CStr(), kDetail);
        else
            LogAttemptStep(" - PlayerAmount: Any", kDetail);
        // Ranked queues start with the player's own rating band; friendly queues use a single
        // unrated search.
        m_searchPhase = filter.gameType == 1 ? kSearchAround : kSearchUnrated;
        const int32_t players = PlayerCountOfAmount(filter.playerAmount);
        // A filter of any size starts at 2 players; OnSearchDone widens it to 3 and 4 for ranked
        // queues.
        m_searchPlayerCount = players != 0 ? static_cast<uint32_t>(players) : 2;
        m_online.ClearSearchResults();
        m_state = kSearching;
    }
    LogAttemptStep("Searching for game rooms...", kDetail);
    Vector<LobbySearchKey> filters;
    BuildSearchFilters(m_online.GetLocalRatings(), m_searchPlayerCount, m_searchPhase, *m_filter, filters);
    for (const LobbySearchKey& key : filters)
        LogAttemptStep((Format(" - Key {0}, Value: {1}") << key.key << key.value).CStr(), kDetail);
    m_online.SearchRooms(filters);
}

void QueueGameRoomSession::OnSearchDone()
{
    if (m_state != kSearching)
        return;
    if (m_leavePending)
    {
        Stop();
        return;
    }
    const uint32_t found = m_online.GetSearchResultCount();
    // Ranked phases run Around, then Above and Below only when fewer than kEnoughRooms answer. For
    // example, 25 rooms around the rating ends the size after one search, and 5 rooms lead to all
    // three.
    switch (m_searchPhase)
    {
    case kSearchAround:
        if (found < kEnoughRooms)
        {
            m_searchPhase = kSearchAbove;
            StartSearch();
            return;
        }
        break;
    case kSearchAbove:
        m_searchPhase = kSearchBelow;
        StartSearch();
        return;
    case kSearchUnrated:
    case kSearchBelow:
        break;
    default:
        return;
    }
    const RoomSearchFilter& filter = *m_filter;
    // A ranked queue of any size repeats the phases for 2, 3 and 4 players, which is at most nine
    // searches, before choosing.
    if (filter.gameType == 1 && filter.playerAmount == 0 && m_searchPlayerCount < 4)
    {
        ++m_searchPlayerCount;
        m_searchPhase = kSearchAround;
        StartSearch();
        return;
    }
    JoinOrCreate();
}

void QueueGameRoomSession::JoinOrCreate()
{
    const uint32_t found = m_online.GetSearchResultCount();
    uint32_t chosen = found;
    // Takes the first result, except after a failed join or unreadable room, when the room tried
    // last is skipped if it comes up again.
    for (uint32_t i = 0; i < found && chosen == found; ++i)
    {
        uint64_t lobbyId = 0;
        ByteVector data;
        m_online.GetSearchResult(i, lobbyId, data);
        if (!m_retryAfterFailedJoin || lobbyId != m_lastTriedRoom)
            chosen = i;
    }
    // The skip applies to one choice only. A later run may pick that room again.
    m_retryAfterFailedJoin = false;
    if (chosen < found)
    {
        ByteVector data;
        // This read also records the chosen room in m_lastTriedRoom for the skip above.
        m_online.GetSearchResult(chosen, m_lastTriedRoom, data);
        LogAttemptStep((Format("Search finished. Found {0} game room(s).") << found).CStr(), kProgress);
        m_isHost = false;
        ByteVector join;
        // Joining always sends the local ratings, even for a friendly queue. The faction is the
        // filter's, which may be any.
        WriteJoinData(MakeLocalMember(m_filter->faction, true), m_filter->gameType, false, join);
        LogAttemptStep("Joining game room...", kDetail);
        m_online.JoinRoom(join, chosen);
        m_state = kJoining;
        return;
    }
    LogAttemptStep("No game rooms found.", kProgress);
    BuildQueuedRoom();
    m_isHost = true;
    Vector<LobbySearchKey> keys;
    BuildRoomSearchKeys(*m_room, keys);
    LogAttemptStep("Creating game room...", kDetail);
    LogRoom();
    ByteVector header;
    ByteVector lobbyForm;
    // The room is written twice: once in the header form and once in the lobby form, which
    // CreateRoom takes as separate buffers.
    m_room->Write(header, kRoomFormHeader);
    m_room->Write(lobbyForm, kRoomFormLobby);
    m_online.CreateRoom(header, lobbyForm, keys);
    m_state = kCreating;
}

RoomMember QueueGameRoomSession::MakeLocalMember(int32_t faction, bool withRatings)
{
    RoomMember member;
    member.name = m_services.GetPlayerName();
    member.title = m_services.GetPlayerTitle();
    // FactionToCharacter is the inverse of the mapping in FactionOfCharacter.
    member.character = FactionToCharacter(faction);
    if (withRatings)
    {
        member.hasRatings = true;
        member.ratings = m_online.GetLocalRatings();
    }
    return member;
}

void QueueGameRoomSession::BuildQueuedRoom()
{
    const RoomSearchFilter& filter = *m_filter;
    m_room.Reset(new RoomSettings());
    RoomSettings& room = *m_room;
    room.gameType = filter.gameType;
    const int32_t amountPlayers = PlayerCountOfAmount(filter.playerAmount);
    const uint32_t players =
        amountPlayers != 0 ? static_cast<uint32_t>(amountPlayers) : static_cast<uint32_t>(m_sizeBag.Next());
    // Map ids carry the room size as an offset of MapCount() per extra player. With MapCount() at
    // M, map 3 in a four-player room is 3 + 2M, and MakeFilterFromRoom's modulo gives back 3.
    room.mapId =
        filter.map != -1 ? filter.map + MapCount() * static_cast<int32_t>(players - 2) : PickMap(players);
    // An unset faction is drawn from m_factionBag.
    const int32_t faction = filter.faction != -1 ? filter.faction : m_factionBag.Next();
    room.slots[0].type = kSlotLocal;
    // Ratings go into the created room only for a ranked queue.
    room.slots[0].SetMember(MakeLocalMember(faction, filter.gameType == 1));
    for (uint32_t i = 1; i < players; ++i)
        room.slots[i].type = kSlotOpenOnline;
    room.queued = true;
}

int32_t QueueGameRoomSession::PickMap(uint32_t players)
{
    // Indexed by players - 2, so players must be 2 to 4 for the three bags.
    ShuffleBag& bag = m_mapBags[players - 2];
    Vector<int32_t> maps;
    if (LevelsInfo::GetLoaded() != nullptr)
        maps = ListMapsForPlayerCount(AmountFilterOfPlayerCount(static_cast<int32_t>(players)));
    // Without a levels table every map index of the size is a room map.
    if (maps.IsEmpty())
        return bag.Next() + MapCount() * static_cast<int32_t>(players - 2);
    // The list holds full map ids of this size. Bag draws past its end are discarded and redrawn
    // until one indexes into it.
    int32_t index = bag.Next();
    while (static_cast<size_t>(index) >= maps.Size())
        index = bag.Next();
    return maps[static_cast<size_t>(index)];
}

void QueueGameRoomSession::OnError(uint32_t code)
{
    // A search, join or creation that fails is an attempt of a run that
    // pauses and logs once; a room lost is logged as it happens.
    if (m_state == kSearching || m_state == kJoining || m_state == kCreating)
        NoteFailedAttempt(code);
    else
        Log(Format("Error: {0}") << SessionErrorText(code), kError);
    if (m_leavePending)
    {
        Stop();
        return;
    }
    // A failed join makes JoinOrCreate skip that room on the next choice.
    if (m_state == kJoining)
        m_retryAfterFailedJoin = true;
    // A lost room is announced but not left here.
    if (m_state == kInRoom)
        Emit(&RoomQueueListener::OnLeftRoom);
    m_state = kSearchPending;
}

void QueueGameRoomSession::OnRoomCreated(uint64_t localId)
{
    if (m_state != kCreating)
        return;
    // The state changes before the leave check, so Stop sees kInRoom and leaves the room that was
    // just created.
    m_state = kInRoom;
    NoteAttemptSucceeded();
    Log("Game room created.", kProgress);
    LogFillLine();
    if (m_leavePending)
    {
        Stop();
        return;
    }
    // The host's seats become visible to joining members only after creation, so the host
    // publishes them here.
    PublishLocalMembers(*m_room, localId, m_online);
    m_localSlot = 0;
    Emit(&RoomQueueListener::OnRoomEntered);
}

void QueueGameRoomSession::OnRoomJoined(ByteReader& roomData, uint64_t localId,
                                        const Vector<RoomStateMember>& members)
{
    if (m_state != kJoining)
        return;
    m_state = kInRoom;
    NoteAttemptSucceeded();
    Log("Game room joined.", kProgress);
    // This check follows the same order as OnRoomCreated, so a pending leave also exits the joined
    // room.
    if (m_leavePending)
    {
        Stop();
        return;
    }
    RoomSettings rebuilt;
    uint32_t localSlot = 0;
    if (!RebuildRoomFromLobby(localId, roomData, members, rebuilt, localSlot))
    {
        // A room this game cannot read: leave it and look for another.
        Log("Error: the game room's data could not be read.", kError);
        m_online.LeaveRoom();
        Emit(&RoomQueueListener::OnLeftRoom);
        // An unreadable room counts like a failed join: it is skipped next time, and the search
        // restarts on the next frame with no pause.
        m_retryAfterFailedJoin = true;
        m_state = kSearchPending;
        return;
    }
    m_room.Reset(new RoomSettings(rebuilt));
    m_localSlot = localSlot;
    // Joining the last free seat can fill the room, so the countdown restarts from 0 here.
    ResetReadyTimeWhenFull();
    Emit(&RoomQueueListener::OnRoomEntered);
}

void QueueGameRoomSession::OnMemberJoined(uint64_t memberId, const WString& name, ByteReader& data,
                                          bool& accepted)
{
    if (m_state != kInRoom || !m_room)
        return;
    uint32_t slot = 0;
    const bool read = HandleMemberJoined(m_isHost, m_online, memberId, name, data, accepted, *m_room, slot);
    // A member the host rejected, or whose data could not be read, is neither logged nor
    // announced.
    if (!read || (m_isHost && !accepted))
        return;
    Log("Player has joined:", kProgress);
    // Only the low 32 bits of the member id are logged.
    Log(Format(" - ID: {0}, Name: {1}") << static_cast<uint32_t>(memberId) << NarrowString(name), kProgress);
    LogFillLine();
    ResetReadyTimeWhenFull();
    Emit(&RoomQueueListener::OnMembersChanged);
}

void QueueGameRoomSession::OnMemberLeft(uint64_t memberId)
{
    if (m_state != kInRoom || !m_room)
        return;
    // The name is read before HandleMemberLeft, which may clear the member's slot.
    const WString name =
        m_room->HasMember(memberId) ? m_room->slots[m_room->FindMemberSlot(memberId)].member.name : WString();
    uint32_t slot = 0;
    HandleMemberLeft(m_isHost, *m_room, m_online, memberId, slot);
    Log("Player has left:", kLeaving);
    Log(Format(" - ID: {0}, Name: {1}") << static_cast<uint32_t>(memberId) << NarrowString(name), kLeaving);
    // Every departure makes the remaining players confirm again.
    if (IsSlotReady(m_localSlot))
        SetReady(false);
    LogFillLine();
    ResetReadyTimeWhenFull();
    Emit(&RoomQueueListener::OnMembersChanged);
}

void QueueGameRoomSession::OnMemberData(uint64_t memberId, ByteReader& data, bool& accepted)
{
    if (m_state != kInRoom || !m_room)
        return;
    HandleMemberUpdate(*m_room, m_online, m_isHost, m_localSlot, memberId, data, accepted);
    // A member always accepts the host's updates; the host announces only the ones it accepted.
    if (!m_isHost || accepted)
        Emit(&RoomQueueListener::OnSlotChanged, m_room->FindMemberSlot(memberId));
}

void QueueGameRoomSession::OnMatchStartMessage(ByteReader& data)
{
    // A start message that arrives after the session has stopped or handed off is ignored.
    if (m_state != kInRoom)
        return;
    RoomSettings room;
    PlayerOrder order;
    uint32_t seed = 0;
    uint32_t secondWord = 0;
    if (!MatchStartBytes::Read(data, room, order, seed, secondWord))
    {
        // The host's start cannot be played here: leave rather than wait in a
        // closed room.
        Log("Error: the match start could not be read.", kError);
        Stop();
        return;
    }
    // The host's room replaces the local copy, so every member starts from the same settings.
    m_room.Reset(new RoomSettings(room));
    HandOffMatchStart(order, seed, secondWord);
}

void QueueGameRoomSession::StartHostedMatch()
{
    // The order covers used slots only. Free characters are assigned before writing, so members
    // play the characters the host chose.
    const PlayerOrder order = PlayerOrder::Shuffled(m_room->CountUsedSlots());
    const uint32_t seed = m_services.DrawMatchSeed();
    m_room->AssignFreeCharacters();
    ByteVector bytes;
    MatchStartBytes::Write(*m_room, order, seed, 0, bytes);
    // The host sends the start first and then hands off locally with the same order and seed, so
    // all players begin alike.
    m_online.SendMatchStart(bytes);
    HandOffMatchStart(order, seed, 0);
}

void QueueGameRoomSession::HandOffMatchStart(const PlayerOrder& order, uint32_t seed, uint32_t secondWord)
{
    // Setting kStarting first makes the Stop call below skip LeaveRoom.
    m_state = kStarting;
    MatchStartInfo* info = new MatchStartInfo();
    info->seed = seed;
    info->secondSeed = secondWord;
    // The room moves into the start info, so m_room is null afterwards, and IsRoomFull and the
    // counting methods return false and 0.
    info->room = static_cast<OwnerPtr<RoomSettings>&&>(m_room);
    info->order = order;
    info->localSlot = m_localSlot;
    info->isHost = m_isHost;
    Emit(&RoomQueueListener::OnMatchStarting);
    m_handler.OnMatchStart(info);
    // The player stays in the room: the match is played in it.
    Stop();
}

bool QueueGameRoomSession::IsRoomFull() const
{
    // Full means every used slot holds a member. With no room, it is never full.
    return m_room && CountUsedSlots() == CountMembers();
}

uint32_t QueueGameRoomSession::CountUsedSlots() const
{
    return m_room ? m_room->CountUsedSlots() : 0;
}

uint32_t QueueGameRoomSession::CountMembers() const
{
    uint32_t count = 0;
    if (m_room)
        for (const RoomSlot& slot : m_room->slots)
            count += slot.occupied ? 1 : 0;
    return count;
}

bool QueueGameRoomSession::IsSlotReady(uint32_t slot) const
{
    return m_room && slot < RoomSettings::kSlotCount && m_room->slots[slot].occupied &&
           m_room->slots[slot].member.ready;
}

uint32_t QueueGameRoomSession::GetMap() const
{
    return m_room ? static_cast<uint32_t>(m_room->mapId) : 0;
}

bool QueueGameRoomSession::AllMembersReady() const
{
    // Assumes m_room is set; Update calls it only after IsRoomFull succeeded.
    for (const RoomSlot& slot : m_room->slots)
        if (slot.occupied && !slot.member.ready)
            return false;
    return true;
}

void QueueGameRoomSession::SetReady(bool ready)
{
    if (!m_room || m_state != kInRoom)
        return;
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        RoomSlot& slot = m_room->slots[i];
        // The host readies every slot of types kSlotLocal through kSlotComputerExpert; a member
        // readies only its own slot.
        const bool ownPlayer =
            m_isHost ? slot.type >= kSlotLocal && slot.type <= kSlotComputerExpert : i == m_localSlot;
        if (slot.occupied && ownPlayer)
            slot.member.ready = ready;
    }
    // Publishes the change so the other members see the new ready state.
    PublishRoomSlot(m_isHost, *m_room, m_online, m_localSlot, false);
}

void QueueGameRoomSession::ResetReadyTimeWhenFull()
{
    // The countdown restarts only when the room becomes full.
    if (IsRoomFull())
        m_readyTime = 0.0f;
}

void QueueGameRoomSession::LogFillLine()
{
    uint32_t open = 0;
    // Counts online seats still free. This assumes m_room is set, which the callers' state checks
    // ensure.
    for (const RoomSlot& slot : m_room->slots)
        open += slot.IsOnline() && !slot.occupied ? 1 : 0;
    if (open == 0)
        Log("Game room is full!", kDetail);
    else
        Log(Format("Waiting for {0} more player(s).") << open, kDetail);
}

void QueueGameRoomSession::LogRoom()
{
    LogAttemptStep((Format(" - GameType: {0}") << GameTypeText(m_room->gameType)).CStr(), kDetail);
    LogAttemptStep((Format(" - Map: {0}") << m_room->mapId).CStr(), kDetail);
    LogAttemptStep((Format(" - NumPlayerGame: {0}") << m_room->CountUsedSlots()).CStr(), kDetail);
    LogAttemptStep((Format(" - IsQueuedMatch: {0}") << (m_room->queued ? "True" : "False")).CStr(), kDetail);
}

void QueueGameRoomSession::LogAttemptStep(const char* text, const ColourRgb& colour)
{
    // Silenced while failures are counted.
    if (m_failedAttempts == 0)
        Log(text, colour);
}

void QueueGameRoomSession::NoteFailedAttempt(uint32_t code)
{
    if (m_failedAttempts == 0)
    {
        Log(Format("Error: {0}") << SessionErrorText(code), kError);
        Log(Format(" - Trying again with pauses from {0}s up to {1}s until an attempt succeeds.")
                << static_cast<uint32_t>(kFirstRetrySeconds) << static_cast<uint32_t>(kLongestRetrySeconds),
            kDetail);
    }
    ++m_failedAttempts;
    // Pauses double from 1 s: 1, 2, 4, 8, 16, then a cap of 30 s on every later failure of the
    // run.
    m_retryDelay = m_retryDelay <= 0.0f ? kFirstRetrySeconds : m_retryDelay * 2.0f;
    if (m_retryDelay > kLongestRetrySeconds)
        m_retryDelay = kLongestRetrySeconds;
    m_retryWait = m_retryDelay;
}

void QueueGameRoomSession::NoteAttemptSucceeded()
{
    // Logs the end of a failure run once, with its length, matching the single line logged at its
    // start.
    if (m_failedAttempts != 0)
        Log(Format("The game rooms answer again after {0} failed attempt(s).") << m_failedAttempts,
            kProgress);
    ForgetFailures();
}

void QueueGameRoomSession::ForgetFailures()
{
    // All three fields are reset together, so the next failure starts a new run at the first
    // pause.
    m_failedAttempts = 0;
    m_retryDelay = 0.0f;
    m_retryWait = 0.0f;
}
