#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/ByteVector.h"
#include "Core/Signal.h"
#include "game/match/play/MatchApplication.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/play/MatchOnline.h"
#include "game/match/play/MenuButtonListener.h"
#include "game/match/play/PendingRankedResult.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RoomSettings.h"

// The front-end menu as a match sees it: records what it was asked as lines
// ("activate", "deactivate", "page <n>", "dialog <kind> <label>", "hide
// dialog", "sound <n>") and releases a button when the test says.
class RecordingMatchMenu : public MatchMenu
{
public:
    std::vector<std::string> calls;
    bool active = false;

    void Activate() override
    {
        active = true;
        calls.push_back("activate");
    }
    void Deactivate() override
    {
        active = false;
        calls.push_back("deactivate");
    }
    bool IsActive() const override { return active; }
    void SwitchPage(uint32_t page) override { calls.push_back("page " + std::to_string(page)); }
    void ShowLargeDialog(uint32_t kind, const char* label) override
    {
        calls.push_back("dialog " + std::to_string(kind) + " " + label);
    }
    void HideLargeDialog() override { calls.push_back("hide dialog"); }
    void PlayMenuSound(uint32_t index) override { calls.push_back("sound " + std::to_string(index)); }
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override
    {
        buttons.Connect(listener);
    }
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override
    {
        buttons.Disconnect(listener);
    }

    void Release(const char* button)
    {
        buttons.EmitOverCopy(&MenuButtonListener::OnMenuButtonReleased, String(button));
    }

    Signal<MenuButtonListener> buttons;
};

// A ranked result that records whom it recorded for and is idle once updated.
class RecordingRankedResult : public PendingRankedResult
{
public:
    explicit RecordingRankedResult(std::vector<uint32_t>& recorded, int* clears = nullptr)
        : m_recorded(recorded), m_clears(clears)
    {
    }
    void Record(uint32_t localPlayer, const MatchFacade&) override { m_recorded.push_back(localPlayer); }
    void RecordResult(const MatchFacade&) override { m_updated = false; }
    void Clear() override
    {
        m_recorded.clear();
        m_updated = false;
        if (m_clears != nullptr)
            ++*m_clears;
    }
    void Update() override { m_updated = true; }
    bool IsIdle() const override { return m_updated; }

private:
    std::vector<uint32_t>& m_recorded;
    int* m_clears;
    bool m_updated = false;
};

// The online service as a match sees it: the room-event relay the test fires,
// the match messages sent (kept until the test delivers them), rooms left,
// ranked results recorded and member updates handled.
class FakeMatchOnline : public MatchOnline
{
public:
    struct Sent
    {
        uint32_t kind;
        ByteVector payload;
    };

    RoomEventRelay events;
    std::vector<Sent> sent;
    int roomsLeft = 0;
    std::vector<uint32_t> rankedRecords;
    std::vector<uint64_t> memberUpdates;
    std::vector<std::vector<uint8_t>> memberBytes;

    void SendMatchMessage(uint32_t kind, const ByteVector& payload) override
    {
        sent.push_back({kind, payload});
    }
    RoomEventRelay& GetRoomEvents() override { return events; }
    void LeaveRoom() override { ++roomsLeft; }
    OwnerPtr<PendingRankedResult> CreatePendingRankedResult() override
    {
        return OwnerPtr<PendingRankedResult>(new RecordingRankedResult(rankedRecords));
    }
    void HandleMemberUpdate(RoomSettings&, bool, uint32_t, uint64_t memberId, ByteReader& data,
                            bool&) override
    {
        memberUpdates.push_back(memberId);
        std::vector<uint8_t> bytes;
        uint8_t byte = 0;
        while (data.ReadUInt8(byte))
            bytes.push_back(byte);
        memberBytes.push_back(bytes);
    }

    // Hands every message sent so far to other as coming from senderId, in
    // order, and forgets them.
    void DeliverTo(FakeMatchOnline& other, uint64_t senderId)
    {
        std::vector<Sent> outbox;
        outbox.swap(sent);
        for (const Sent& message : outbox)
        {
            ByteReader reader(message.payload);
            other.events.EmitMatchMessage(senderId, message.kind, reader);
        }
    }
};

// The application as a match sees it: records its requests as lines
// ("ai limit <s>", "join hold <0|1>", "main menu", "game room <map id or
// none>", "campaign", "credits", "tutorial menu", "start level <n>"), with the
// input actions and remote logging the test sets.
class FakeMatchApplication : public MatchApplication
{
public:
    std::vector<std::string> calls;
    std::vector<uint32_t> pressed;
    std::vector<uint32_t> released;
    bool remoteLogging = false;
    String remoteLogHost = String("10.0.0.9");
    RecordingMatchMenu menu;
    FakeMatchOnline online;

    void SetAiTimeLimit(float seconds) override
    {
        calls.push_back("ai limit " + std::to_string(static_cast<int>(seconds)));
    }
    void SetJoinOnHold(bool hold) override
    {
        calls.push_back(std::string("join hold ") + (hold ? "1" : "0"));
    }
    void ReturnToMainMenu() override { calls.push_back("main menu"); }
    void ReturnToGameRoom(OwnerPtr<RoomSettings> room) override
    {
        calls.push_back("game room " + (room ? std::to_string(room->mapId) : std::string("none")));
    }
    void GoToCampaign() override { calls.push_back("campaign"); }
    void GoToCredits() override { calls.push_back("credits"); }
    void GoToTutorialMenu() override { calls.push_back("tutorial menu"); }
    void StartLevel(uint32_t index) override { calls.push_back("start level " + std::to_string(index)); }
    bool IsRemoteLoggingEnabled() const override { return remoteLogging; }
    const String& GetRemoteLogHost() const override { return remoteLogHost; }
    const ResourceGroup* GetResourceGroup() const override { return nullptr; }
    bool IsInputActionPressed(uint32_t action) const override { return Contains(pressed, action); }
    bool IsInputActionReleased(uint32_t action) const override { return Contains(released, action); }
    MatchMenu& GetMatchMenu() override { return menu; }
    MatchOnline& GetMatchOnline() override { return online; }

private:
    static bool Contains(const std::vector<uint32_t>& actions, uint32_t action)
    {
        for (uint32_t entry : actions)
        {
            if (entry == action)
                return true;
        }
        return false;
    }
};
