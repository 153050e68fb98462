#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/ShuffleBag.h"
#include "Core/Signal.h"
#include "Core/String.h"
#include "Math/ColourRgb.h"
#include "game/match/play/RoomEventListener.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/session/GameRoomServices.h"

// QueueGameRoomSession: queue matchmaking. With the player's filter it
// searches queued rooms (a ranked queue by rating bands, and by size when any
// size will do), joins the first that fits or creates one, waits until the
// room is full, times the ready phase (31 s, then a player not ready leaves),
// and when everybody is ready the host starts the match; every member hands
// the same room, order and seed to the application. Errors never end the
// queue: the session searches again, after a pause that doubles with every
// attempt that fails before a room is entered (1 s up to 30 s), so that an
// unreachable lobby is neither hammered nor flooding the log: a run of
// failures is logged when it starts and when it ends. Every other step goes
// to the message log.
class QueueGameRoomSession final : public GameRoomSession
{
public:
    enum State : uint32_t
    {
        kIdle = 0,
        kSearchPending = 1,
        kSearching = 2,
        kJoining = 3,
        kCreating = 4,
        kInRoom = 5,
        kStarting = 6,
    };

    // The countdown in seconds; a player not ready one second after it ran
    // out leaves.
    static constexpr float kReadySeconds = 30.0f;
    // Below this many rooms in the own rating band, the bands beside it are searched.
    static constexpr uint32_t kEnoughRooms = 20;
    // The pause after the first failed attempt of a run, and the longest one.
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kLongestRetrySeconds = 30.0f;

    QueueGameRoomSession(OnlineService& online, MatchStartHandler& handler, GameRoomServices& services);
    ~QueueGameRoomSession() override;

    void Update(float dt) override;
    void SetFilter(const RoomSearchFilter& filter) override;
    void JoinQueueFromRoom(OwnerPtr<RoomSettings> room, bool isHost, uint32_t localSlot) override;
    void RequeueFromRoomSettings(const RoomSettings& room, uint32_t localSlot) override;
    bool IsActive() const override { return m_state != kIdle; }
    void LeaveQueue() override;

    Signal<RoomQueueListener>& GetQueueSignals() override { return m_signals; }
    bool IsInRoom() const override { return m_state == kInRoom; }
    bool IsRoomFull() const override;
    uint32_t CountUsedSlots() const override;
    uint32_t CountMembers() const override;
    bool IsSlotReady(uint32_t slot) const override;
    uint32_t GetMap() const override;
    uint32_t GetReadySecondsLeft() const override;
    void SetReady(bool ready) override;

    State GetState() const { return m_state; }
    const RoomSettings* GetRoom() const { return m_room.Get(); }
    const RoomSearchFilter* GetFilter() const { return m_filter.Get(); }

    // Appends one time-stamped line to the message log.
    static void SessionLog(const char* text, const ColourRgb& colour);

private:
    class RelayListener;
    friend class RelayListener;

    void ConnectHandlers();
    void DisconnectHandlers();
    void Stop();
    void StartSearch();
    // Counts a failed attempt to reach a room and sets the pause before the next.
    void NoteFailedAttempt(uint32_t code);
    // A room was entered: a run of failures, if any, is over.
    void NoteAttemptSucceeded();
    void ForgetFailures();
    // Logs a step of searching, joining or creating, unless the attempts
    // keep failing: those steps were logged by the first attempt.
    void LogAttemptStep(const char* text, const ColourRgb& colour);
    void JoinOrCreate();
    void BuildQueuedRoom();
    int32_t PickMap(uint32_t players);
    void UpdateReadyTime(float dt);
    void ResetReadyTimeWhenFull();
    bool AllMembersReady() const;
    void LogFillLine();
    void LogRoom();
    void StartHostedMatch();
    void HandOffMatchStart(const PlayerOrder& order, uint32_t seed, uint32_t secondWord);
    // The local player's member: name, title, the faction's character and,
    // when asked, the local ratings.
    RoomMember MakeLocalMember(int32_t faction, bool withRatings);

    void OnError(uint32_t code);
    void OnSearchDone();
    void OnRoomCreated(uint64_t localId);
    void OnRoomJoined(ByteReader& roomData, uint64_t localId, const Vector<RoomStateMember>& members);
    void OnMemberJoined(uint64_t memberId, const WString& name, ByteReader& data, bool& accepted);
    void OnMemberLeft(uint64_t memberId);
    void OnMemberData(uint64_t memberId, ByteReader& data, bool& accepted);
    void OnMatchStartMessage(ByteReader& data);

    template <class... Params, class... Args>
    void Emit(void (RoomQueueListener::*handler)(Params...), const Args&... args)
    {
        m_signals.EmitOverCopy(handler, args...);
    }

    OnlineService& m_online;
    MatchStartHandler& m_handler;
    GameRoomServices& m_services;
    State m_state = kIdle;
    SharedPtr<RoomEventListener> m_listener;
    bool m_connected = false;
    bool m_isHost = false;
    uint32_t m_localSlot = 0;
    OwnerPtr<RoomSettings> m_room;
    OwnerPtr<RoomSearchFilter> m_filter;
    float m_readyTime = 0.0f;
    Signal<RoomQueueListener> m_signals;
    uint32_t m_searchPhase = 0;
    uint32_t m_searchPlayerCount = 0;
    bool m_startRequested = false;
    bool m_leavePending = false;
    uint64_t m_lastTriedRoom = 0;
    bool m_retryAfterFailedJoin = false;
    // Failed attempts in a row and the time left before the next search.
    uint32_t m_failedAttempts = 0;
    float m_retryDelay = 0.0f;
    float m_retryWait = 0.0f;
    // Sizes, maps per size and factions for rooms the session creates.
    ShuffleBag m_sizeBag{2, 4, false};
    ShuffleBag m_mapBags[3]{{0, 11, false}, {0, 11, false}, {0, 11, false}};
    ShuffleBag m_factionBag{0, 3, false};
};
