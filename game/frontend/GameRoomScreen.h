#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Timer.h"
#include "Core/Vector.h"
#include "game/frontend/MapButton.h"
#include "game/frontend/PageListeners.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"
#include "game/ui/ButtonState.h"
#include "game/ui/MenuPage.h"

class ByteReader;
class GameRoomEventForwarder;
class GameRoomHost;
class KitMenuManager;
class OnlineService;
class RoomEventListener;
class UiMovie;

// The game room (front-end page 2): the four seats of a room, the map grid,
// the turn-time limit and the Start prompt. The host fills the other seats in
// two or three steps (player type, for a computer its difficulty, then the
// faction), picks a map of the room's size and starts the match; characters
// are unique in a room. A room without online seats starts on the frame after
// the host's ready; with online seats the host's ready runs a countdown.
//
// Online: the host turns a seat into an online seat, and the room becomes a
// lobby of the online service, to which the page publishes every change; it
// follows the room's events (members joining, changing and leaving, the
// host's settings and start) while it holds the room. A member that joined
// sees the client view: its own character and ready only. A room error ends
// in a dialog whose Continue leads back to a local room (the host) or to the
// main menu, never to a page that can do nothing more.
//
// The page keeps its state machine here and in GameRoomScreen.cpp; its
// features are defined by part in room/: the seats and their popups, the match
// choices, ready and start, going online, the room's events and the help line.
class GameRoomScreen final : public MenuPage
{
public:
    enum State : uint32_t
    {
        kNormal = 0,
        kConfirmLeave = 1,
        kWaitingForSave = 2,
        kStartingNetwork = 3,
        kInitNetwork = 4,
        kCreatingRoom = 5,
        kRoomRequested = 6,
        kConfirmCancelQueue = 7,
        kRankingUnavailable = 8,
        kErrorShown = 9,
        kQueueJoined = 10,
    };
    enum OpenMenu : uint32_t
    {
        kNoMenu = 0,
        kCharacterMenu = 1,
        kPlayerTypeMenu = 2,
        kCpuMenu = 3,
    };

    GameRoomScreen(KitMenuManager& menu, GameRoomHost& host);
    ~GameRoomScreen() override;

    GameRoomScreen(const GameRoomScreen&) = delete;
    GameRoomScreen& operator=(const GameRoomScreen&) = delete;

    // Takes the room; the host view when isHost, else the view of a member
    // that joined (it only chooses its own character and its ready).
    void Init(OwnerPtr<RoomSettings> settings, bool isHost, uint32_t localSlot);

    void Enter() override;
    void Leave() override;
    void Update() override;

    void OnButtonReleased(const String& name);
    void OnButtonRolledOver(const String& name);
    void OnButtonRolledOut(const String& name);

    const RoomSettings* GetRoomSettings() const { return m_settings.Get(); }
    uint32_t GetState() const { return m_state; }
    bool IsHost() const { return m_isHost; }
    uint32_t GetLocalSlot() const { return m_localSlot; }
    uint32_t GetOpenMenu() const { return m_openMenu; }
    uint32_t GetErrorCode() const { return m_errorCode; }
    bool IsAwaitingCharacterAnswer() const { return m_awaitingCharacterAnswer; }
    // Whether the page holds an online room (a lobby of the online service).
    bool IsOnlineRoom() const { return m_online; }
    bool CanStart() const;
    // The maps of the room's size the player may pick (empty below two seats).
    const Vector<int32_t>& GetUnlockedMaps() const { return m_unlockedMaps; }

private:
    // The page's own part (GameRoomScreen.cpp): its views, its state machine
    // and the dispatch of buttons to the parts below.
    UiMovie& Movie();
    RoomSlot& SlotAt(uint32_t slot) { return m_settings->slots[slot]; }
    RoomMember* LocalMember();
    bool IsOnline() const;
    void SetHelp(const char* key);
    void SetHelp(const String& key);
    void ShowHostView();
    void ShowClientView();
    void UpdateHost();
    void UpdateClient();
    void WaitForSave();
    void ConfirmLeaveRoom();
    void OnSetupButtonReleased(const String& name);

    // The seats and their popups (room/GameRoomScreenSlots.cpp).
    void BuildButtons();
    void OnMenuOption(const String& name);
    void OpenPlayerTypeMenu();
    void OpenCpuMenu();
    void OpenCharacterMenu(bool ownMember);
    void CloseSlotMenu(uint32_t slot);
    void HighlightPlayerType(uint32_t slot, uint32_t type);
    void SelectPlayerType(uint32_t slot, uint32_t type);
    void HighlightCpuLevel(uint32_t slot, uint32_t level);
    void SelectCpuLevel(uint32_t slot, uint32_t level);
    void RefreshCharacterButtons(uint32_t slot, bool asIfNoCharacter);
    void HighlightCharacter(uint32_t slot, int32_t character);
    void SelectCharacterButton(uint32_t slot, int32_t character);
    bool IsCharacterAvailable(uint32_t slot, int32_t character) const;
    void SendButtons(Vector<ButtonState>& buttons);
    void ChooseCharacter();
    void ChooseOwnCharacter(int32_t character);
    // Every character no other member holds is offered in the slot's menu.
    void RefreshCharacterAvailability(uint32_t slot);
    void ClearSlot(uint32_t slot);
    void AfterSlotAdded();
    void OpenOwnCharacterMenu();
    void CloseOwnMenu();

    // The match choices: map, turn time, friendly or ranked
    // (room/GameRoomScreenChoices.cpp).
    void OnMapButton(uint32_t id);
    void UpdateMapGrid();
    bool SelectMapCell(uint32_t cell);
    void UpdateTimeLimitButtons();
    bool HasNoOpenPublicSlot() const;
    void UpdateInvitePrompt();
    void SendRankedButton();
    // A room without online seats: friendly, the ranked button unavailable.
    void MakeRoomFriendly();
    void ShowRoomInfo();
    void ShowTimeLimitText();

    // Ready and start (room/GameRoomScreenStart.cpp).
    void OnStartButton();
    void UpdateStartButton();
    void SetLocalReady(bool ready);
    void ToggleReady();
    bool AllPlayersReady() const;
    uint32_t CountOccupiedSlots() const;
    bool ShouldStartMatch() const;
    void UpdateCountdown();
    void HostStartMatch();
    void StartMatch(const PlayerOrder& order, uint32_t seed, uint32_t secondSeed);
    void JoinQueue();
    void JoinQueueFromStart();

    // Going online and back (room/GameRoomScreenNetwork.cpp).
    OnlineService& Online();
    void PublishRoom();
    void ConnectRoomEvents();
    void DisconnectRoomEvents();
    void SetSlotOnline(uint32_t slot, uint32_t kind);
    void OnConfirmCancelQueue(const String& name);
    void StartNetwork(bool ratingsWanted);
    void PrepareRoomCreation(const WString& name);
    void CreateOnlineRoom();
    void ShowRankingUnavailable();
    void SendRoomSettings();
    void ClearOnlineSlots();
    void LeaveRoomWithoutOnlineSlots();
    void MakeRoomLocal();
    void ShareOwnName();

    // The online room's events (room/GameRoomScreenEvents.cpp), which
    // GameRoomEventForwarder hands on.
    friend class GameRoomEventForwarder;
    void OnRoomReady(uint64_t localId);
    void OnRoomError(uint32_t code);
    void OnErrorContinue();
    void OnMemberJoined(uint64_t memberId, const WString& name, ByteReader& data, bool& accepted);
    void OnMemberData(uint64_t memberId, ByteReader& data, bool& accepted);
    void ShowOtherSlotsAfterChange();
    void OnRoomSettingsReceived(ByteReader& reader);
    void OnStartMessage(ByteReader& reader);
    void OnMemberLeft(uint64_t memberId);
    void OnCharacterAccepted();

    KitMenuManager& m_menu;
    GameRoomHost& m_host;
    OwnerPtr<RoomSettings> m_settings;
    uint32_t m_state = kNormal;
    bool m_isHost = false;
    uint32_t m_localSlot = 0;
    uint32_t m_openMenu = kNoMenu;
    // The slot the menus work on.
    uint32_t m_focusedSlot = 0;
    Vector<int32_t> m_unlockedMaps;
    Vector<ButtonState> m_playerTypeButtons[RoomSettings::kSlotCount];
    Vector<ButtonState> m_cpuButtons[RoomSettings::kSlotCount];
    Vector<ButtonState> m_characterButtons[RoomSettings::kSlotCount];
    Vector<MapButton> m_mapCells;
    ButtonState m_timeButtons[3];
    ButtonState m_friendlyButton;
    int32_t m_highlightedCharacter = 0;
    uint32_t m_highlightedPlayerType = 4;
    uint32_t m_highlightedCpuLevel = 3;
    uint32_t m_chosenPlayerType = 4;
    uint32_t m_chosenCpuLevel = 3;
    OwnerPtr<Timer> m_countdown;
    bool m_entered = false;
    PageListeners m_listeners;

    bool m_online = false;
    bool m_ratingsWanted = false;
    bool m_rankedAvailable = false;
    ButtonState m_rankedButton;
    uint32_t m_errorCode = 0;
    bool m_awaitingCharacterAnswer = false;
    int32_t m_previousCharacter = 0;
    SharedPtr<RoomEventListener> m_roomEvents;
    bool m_roomEventsConnected = false;
};

// A new room of this machine: slot 0 holds the player (display name, the
// selected title or none, no character yet), the other slots are closed.
OwnerPtr<RoomSettings> MakeLocalRoom(GameRoomHost& host);
// A game room page over the room, ready to be registered and entered.
SharedPtr<MenuPage> MakeGameRoomPage(KitMenuManager& menu, GameRoomHost& host, OwnerPtr<RoomSettings> room,
                                     bool isHost, uint32_t localSlot);
