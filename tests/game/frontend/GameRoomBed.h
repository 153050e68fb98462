/*
 * Test doubles and a bed for driving the game room page without a real application, queue or
 * match. FakeGameRoomHost owns the RecordingLauncher, the fake online service and the
 * QueueSession, and gives them to the page through its getters. Tests then read back what the page
 * did from those members' counters and lists. RoomBed::Open builds the page from a room the test
 * made, registers it and switches to it. Variable and ClipFrame read the recorded UI movie to
 * check what the page showed.
 */
#pragma once

#include "FrontEndBed.h"
#include "JoinedRoom.h"

#include "Core/ByteVector.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/GameRoomScreen.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/online/GameRoomSession.h"

#include "fakes/FakeOnlineService.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// What the room made of the match it started.
struct StartedMatch
{
    RoomSettings room;
    PlayerOrder order;
    uint32_t localSlot = 0;
    GameModeRecord mode;
    uint32_t seed = 0;
};

// Counts a match as started only through CreateMatch, so an empty started list means the room
// never launched.
class RecordingLauncher final : public MatchLauncher
{
public:
    WString GetPlayerDisplayName() override { return WString(u"Ada"); }
    WString GetLocalizedText(const String&) override { return WString(); }
    bool GetSelectedTitle(int32_t&) override { return false; }
    // Keeps the room, order, local slot, mode and seed of each call in started and drops the
    // unnamed arguments; every call returns a new FakeGameContext.
    OwnerPtr<GameContext> CreateMatch(const RoomSettings& room, const PlayerOrder& order, uint32_t localSlot,
                                      const GameModeRecord& mode, bool, uint32_t seed, uint32_t, uint32_t,
                                      uint32_t, uint32_t) override
    {
        started.push_back(StartedMatch{room, order, localSlot, mode, seed});
        return OwnerPtr<GameContext>(new FakeGameContext());
    }
    std::vector<StartedMatch> started;
};

// A matchmaking queue the test switches on and off; it keeps the room the
// game room hands it.
class QueueSession final : public GameRoomSession
{
public:
    void Update(float) override {}
    void SetFilter(const RoomSearchFilter&) override {}
    void JoinQueueFromRoom(OwnerPtr<RoomSettings> room, bool isHost, uint32_t localSlot) override
    {
        // The cast to an rvalue reference works like std::move, letting handed take the room the
        // page gives up.
        handed = static_cast<OwnerPtr<RoomSettings>&&>(room);
        handedByHost = isHost;
        handedSlot = localSlot;
    }
    void RequeueFromRoomSettings(const RoomSettings& room, uint32_t localSlot) override
    {
        // Only the map id and slot are kept, not the room itself.
        requeued.push_back({room.mapId, localSlot});
    }
    bool IsActive() const override { return active; }
    Signal<RoomQueueListener>& GetQueueSignals() override { return signals; }
    bool IsInRoom() const override { return false; }
    bool IsRoomFull() const override { return false; }
    uint32_t CountUsedSlots() const override { return 0; }
    uint32_t CountMembers() const override { return 0; }
    bool IsSlotReady(uint32_t) const override { return false; }
    uint32_t GetMap() const override { return 0; }
    uint32_t GetReadySecondsLeft() const override { return 0; }
    void SetReady(bool) override {}
    // Counts the call and clears active; a test can set active back to true to act as a queue that
    // still holds its room.
    void LeaveQueue() override
    {
        ++leaves;
        active = false;
    }

    bool active = false;
    int leaves = 0;
    OwnerPtr<RoomSettings> handed;
    bool handedByHost = false;
    uint32_t handedSlot = 0;
    // Each requeue: the room's map and the slot.
    std::vector<std::pair<int32_t, uint32_t>> requeued;
    Signal<RoomQueueListener> signals;
};

// The application as the game room sees it. Keys come back as their own
// text, with each replacement appended after a colon.
class FakeGameRoomHost final : public GameRoomHost
{
public:
    WString GetPlayerDisplayName() override { return WString(u"Ada"); }
    // Always reports title 3 and success.
    bool GetSelectedTitle(int32_t& title) override
    {
        title = 3;
        return true;
    }
    bool IsProfileSaving() override { return saving; }
    void SetJoinOnHold(bool hold) override { holds.push_back(hold); }
    Vector<int32_t> ListMaps(int32_t amount) override { return Maps(amount, 12); }
    // operator[] on unlocked gives 0 for a size not in the map, so that size lists no unlocked
    // maps; the map size itself is inserted as a side effect.
    Vector<int32_t> ListUnlockedMaps(int32_t amount) override { return Maps(amount, unlocked[amount]); }
    WString GetMapHelpText(int32_t) override { return WString(u"$map"); }
    WString GetLocalizedText(const String& key, const TextReplacements& replacements) override
    {
        WString text = WidenString(key);
        for (const TextReplacement& replacement : replacements)
        {
            text.Append(u":");
            text.Append(replacement.value.CStr());
        }
        return text;
    }
    float GetCountdownDuration() override { return 5.0f; }
    float GetDayNightCycleDuration() override { return 600.0f; }
    uint32_t GetRandomSeed() override { return seed; }
    MatchLauncher& GetMatchLauncher() override { return launcher; }
    // The context is dropped and only the call is counted.
    void InstallMatch(OwnerPtr<GameContext>) override { ++installs; }
    OnlineService& GetOnlineService() override { return online; }
    GameRoomSession* GetGameRoomSession() override { return &session; }
    WString GetPersonaName() override { return WString(u"AdaOnline"); }
    void ReturnToMainMenu() override { ++mainMenus; }

    // Gives count ids starting at 12 * (amount - 1): amount 2 with count 12 gives 12..23, and
    // amount 1 gives 0..11, so each size has its own block of twelve ids.
    static Vector<int32_t> Maps(int32_t amount, int32_t count)
    {
        Vector<int32_t> maps;
        for (int32_t i = 0; i < count; ++i)
            maps.PushBack(12 * (amount - 1) + i);
        return maps;
    }

    // Every map of sizes 1 to 3 is unlocked unless a test lowers a count.
    std::map<int32_t, int32_t> unlocked{{1, 12}, {2, 12}, {3, 12}};
    uint32_t seed = 77;
    RecordingLauncher launcher;
    FakeOnlineService online;
    QueueSession session;
    int installs = 0;
    int mainMenus = 0;
    bool saving = false;
    std::vector<bool> holds;
};

// The front end showing a game room page of a room made by the test.
struct RoomBed : FrontEndBed
{
    // The menu's pages are created and the menu activated first; then the game room page is
    // registered under kPageGameRoom so SwitchPage can find it.
    void Open(OwnerPtr<RoomSettings> room, bool isHost = true, uint32_t localSlot = 0)
    {
        menu.CreatePages();
        menu.Activate();
        SharedPtr<MenuPage> page =
            MakeGameRoomPage(menu, roomHost, static_cast<OwnerPtr<RoomSettings>&&>(room), isHost, localSlot);
        // The downcast relies on MakeGameRoomPage having made a GameRoomScreen; screen is a plain
        // pointer and does not hold the page.
        screen = static_cast<GameRoomScreen*>(page.Get());
        menu.RegisterPage(kPageGameRoom, page);
        menu.SwitchPage(kPageGameRoom);
    }
    void OpenLocal() { Open(MakeLocalRoom(roomHost)); }
    void Release(const char* name) { Button("ButtonReleased", name); }
    const RoomSettings& Room() const { return *screen->GetRoomSettings(); }
    std::string Variable(const std::string& path) const
    {
        const auto found = movie->variables.find(path);
        // Paths the page never set read as "<unset>", so a test can tell them apart from an empty
        // value.
        return found == movie->variables.end() ? "<unset>" : RecordingUiMovie::Describe(found->second);
    }
    // The frame a button clip was last sent to.
    std::string ClipFrame(const std::string& path) const
    {
        std::string last = "<none>";
        for (const auto& record : movie->records)
            if (record.path == path + ".gotoAndStop" && !record.values.empty())
                last = RecordingUiMovie::Describe(record.values[0]);
        return last;
    }
    bool StartShown() const { return Variable("frmInfoBar.btnStart._visible") == "true"; }

    FakeGameRoomHost roomHost;
    GameRoomScreen* screen = nullptr;
};
