/*
 * Holds the game room page's core: taking its room, entering and leaving, the host's and a
 * member's views, and each one's per-frame state machine. It also dispatches released buttons to
 * the seat, choice, start and network parts. All of them share the room settings, m_state and
 * m_openMenu. Update acts on m_state each frame, while OnButtonReleased, fed by the listeners
 * Enter connects, moves it out of its dialogs. Init runs before Enter, which otherwise starts from
 * an empty room.
 */
#include "game/frontend/GameRoomScreen.h"

#include "Core/ShuffleBag.h"
#include "game/audio/UiSounds.h"
#include "game/frontend/GameRoomButtons.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/RoomSlotViews.h"
#include "game/frontend/room/GameRoomConstants.h"
#include "game/frontend/room/GameRoomEventForwarder.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

#include <cstdio>

using namespace GameRoomConstants;

namespace
{
// The shared clips of the menu movie that only the room shows.
const char* const kRoomClips[] = {"frmPlayerSlots._visible", "frmMapInfo._visible", "txtMapName._visible",
                                  "txtGameType._visible"};

// Enter shows these clips and Leave hides them, so other pages on the shared menu movie do not
// show the room's panels.
void ShowRoomClips(UiMovie& movie, bool shown)
{
    for (const char* path : kRoomClips)
        movie.SetVariable(path, UiMovieValue(shown));
}

// The program-wide bag the host's own faction comes from when the room gives
// it none: four rooms in a row get four different factions.
ShuffleBag& CharacterShuffleBag()
{
    // A function-local static, built on the first call and kept for the program's life, so its
    // draws carry over between room pages.
    static ShuffleBag bag(1, 4, true);
    return bag;
}
} // namespace

// The countdown timer and the event forwarder exist from construction, before any room is taken.
// The forwarder holds this page and hands it the online room's events.
GameRoomScreen::GameRoomScreen(KitMenuManager& menu, GameRoomHost& host)
    : m_menu(menu), m_host(host), m_countdown(CreateTimer(true)),
      m_roomEvents(new GameRoomEventForwarder(*this))
{
    for (uint32_t i = 0; i < 3; ++i)
        m_timeButtons[i].SetName(kTimeButtons[i]);
    m_friendlyButton.SetName("btnFriendly");
    m_rankedButton.SetName("btnRanked");
}

GameRoomScreen::~GameRoomScreen() = default;

void GameRoomScreen::Init(OwnerPtr<RoomSettings> settings, bool isHost, uint32_t localSlot)
{
    m_settings = static_cast<OwnerPtr<RoomSettings>&&>(settings);
    m_isHost = isHost;
    // A slot out of range falls back to slot 0; with four seats, a localSlot of 6 seats the player
    // at 0.
    m_localSlot = localSlot < RoomSettings::kSlotCount ? localSlot : 0;
}

UiMovie& GameRoomScreen::Movie()
{
    return *m_menu.GetMovie();
}

RoomMember* GameRoomScreen::LocalMember()
{
    RoomSlot& slot = SlotAt(m_localSlot);
    // Null while the local seat is empty, so callers check before touching the member.
    return slot.occupied ? &slot.member : nullptr;
}

bool GameRoomScreen::IsOnline() const
{
    return m_settings && m_settings->CountOnlineSlots() > 0;
}

void GameRoomScreen::SetHelp(const char* key)
{
    SetInfoText(Movie(), WidenString(String(key)));
}

void GameRoomScreen::SetHelp(const String& key)
{
    SetInfoText(Movie(), WidenString(key));
}

void GameRoomScreen::Enter()
{
    // A page entered without Init starts from an empty room, so the views below always have
    // settings to read.
    if (!m_settings)
        m_settings = MakeOwned<RoomSettings>();
    m_state = kNormal;
    m_openMenu = kNoMenu;
    ShowRoomClips(Movie(), true);
    if (m_isHost)
        ShowHostView();
    else
        ShowClientView();
    SetInfoBarLayout(Movie(), false);
    ClearCountdownText(Movie());
    // A profile save in progress holds the room behind the saving dialog; WaitForSave lifts it
    // once the save ends.
    if (m_host.IsProfileSaving())
    {
        m_state = kWaitingForSave;
        ShowLargeDialog(Movie(), 3, WString(u"Label_Saving"));
    }
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &GameRoomScreen::OnButtonRolledOver,
                        &GameRoomScreen::OnButtonRolledOut, &GameRoomScreen::OnButtonReleased);
    // Set only after the listeners are connected. Leave leaves an online room only for a page that
    // has been entered.
    m_entered = true;
    std::fprintf(stderr, "menu: game room page\n");
    // A member whose room went to the queue while it joined waits there.
    if (!m_isHost && m_settings->queued)
        JoinQueue();
}

void GameRoomScreen::Leave()
{
    // Room events are cut off first, so none reaches the page while it leaves the online room and
    // drops its listeners.
    DisconnectRoomEvents();
    if (m_online && m_entered)
        Online().LeaveRoom();
    m_listeners.Disconnect(m_menu.GetButtonSignals());
    ShowRoomClips(Movie(), false);
}

void GameRoomScreen::ShowHostView()
{
    UiMovie& movie = Movie();
    EnterScreenFrame(movie, String("GameRoom"));
    SetInfoBarButton(movie, kInfoCircle, 1);
    SetInfoBarButton(movie, kInfoCross, 2);
    SetInfoBarButton(movie, kInfoSquare, 2);
    SetInfoBarButton(movie, kInfoTriangle, 2);
    m_focusedSlot = 0;
    BuildButtons();
    RoomMember* local = LocalMember();
    // A host seat without a character is given the bag's next one instead of waiting for a pick.
    if (local != nullptr && local->character == 0)
        local->character = CharacterShuffleBag().Next();
    ResetRoomSlotViews(movie);
    UpdateRoomSlotViews(movie, *m_settings, true, m_localSlot);
    UpdateInvitePrompt();
    // The map is read before UpdateMapGrid runs, so the reselected cell is the room's map as it
    // stood on entry. The 12 cells wrap it: map 14 selects cell 2.
    const int32_t keptMap = m_settings->mapId;
    UpdateMapGrid();
    SelectMapCell(static_cast<uint32_t>(keptMap) % 12);
    if (local != nullptr)
        SetPlayerSlotName(movie, m_localSlot, local->name);
    PlayerTypeFrameLabel(movie, m_localSlot, 0);
    SetPlayerSlotTypeVisible(movie, m_localSlot, true);
    m_friendlyButton.SetChosen(false);
    m_friendlyButton.MarkSet(m_settings->gameType == 0);
    m_friendlyButton.Send(movie);
    // The host reads the match type off its two buttons, which stand where
    // a member reads it as text.
    movie.SetVariable("txtGameType._visible", UiMovieValue(false));
    // Ranked is offered only once the room is online with the host's
    // ratings; until then its button shows locked.
    m_rankedButton.SetChosen(false);
    SendRankedButton();
    // Cached once per host view. An online room then follows the room's events and publishes its
    // settings.
    m_online = IsOnline();
    if (m_online)
    {
        ConnectRoomEvents();
        PublishRoom();
    }
}

void GameRoomScreen::ShowClientView()
{
    UiMovie& movie = Movie();
    BuildButtons();
    EnterScreenFrame(movie, String("GameRoomClientView"));
    ResetRoomSlotViews(movie);
    UpdateRoomSlotViews(movie, *m_settings, false, m_localSlot);
    SetPlayerSlotMenus(movie, m_localSlot, 0);
    SetInfoBarButton(movie, kInfoTriangle, 2);
    SetInfoBarButton(movie, kInfoSquare, 2);
    m_focusedSlot = m_localSlot;
    // A member's view belongs only to an online room, so it is marked online and follows the
    // room's events unconditionally.
    m_online = true;
    ConnectRoomEvents();
    // The host chooses the map: a member's panel shows the chosen one in
    // place of the host's grid.
    movie.SetVariable("frmMapInfo._visible", UiMovieValue(false));
    ShowRoomInfo();
    const RoomMember* local = LocalMember();
    // A member without a character has its character menu opened at once, since it must choose
    // one.
    if (local == nullptr || local->character == 0)
    {
        m_chosenPlayerType = 0;
        OpenOwnCharacterMenu();
    }
    PublishRoomSlot(false, *m_settings, Online(), m_localSlot, false);
}

void GameRoomScreen::Update()
{
    if (!m_settings)
        return;
    if (m_isHost)
        UpdateHost();
    else
        UpdateClient();
}

void GameRoomScreen::UpdateHost()
{
    InputController& input = m_menu.GetInput();
    // The start and time buttons are refreshed every frame, whatever dialog the state shows.
    UpdateStartButton();
    UpdateTimeLimitButtons();
    switch (m_state)
    {
    case kNormal:
        UpdateCountdown();
        if (ShouldStartMatch())
        {
            HostStartMatch();
            // Returns at once so that Back is not also read on the frame the match starts.
            return;
        }
        if (!input.IsActionPressed(InputAction::Back))
            return;
        if (m_openMenu == kNoMenu)
        {
            ConfirmLeaveRoom();
        }
        else if (m_openMenu == kCharacterMenu && m_focusedSlot == m_localSlot &&
                 (LocalMember() == nullptr || LocalMember()->character == 0))
        {
            // Reached when the own character menu is open with no character chosen. Back then
            // offers to leave instead of closing the menu and leaving the seat without a
            // character.
            ConfirmLeaveRoom();
        }
        else
        {
            CloseSlotMenu(m_focusedSlot);
            PlayMenuSound(kSoundSelect);
        }
        break;
    case kWaitingForSave:
        WaitForSave();
        break;
    case kCreatingRoom:
    {
        // A queue the player is leaving gives up its room first.
        const GameRoomSession* session = m_host.GetGameRoomSession();
        // Creation waits while a queue session is still active. The state moves to kRoomRequested
        // before the call, so the room is requested on one frame only.
        if (session == nullptr || !session->IsActive())
        {
            m_state = kRoomRequested;
            CreateOnlineRoom();
        }
        break;
    }
    case kRankingUnavailable:
        if (input.IsActionPressed(InputAction::Confirm))
        {
            HideLargeDialog(Movie());
            m_state = kNormal;
        }
        break;
    default:
        break;
    }
}

void GameRoomScreen::UpdateClient()
{
    // A member's countdown runs in every state, unlike the host's, which runs only in kNormal.
    UpdateCountdown();
    UpdateStartButton();
    if (m_state == kWaitingForSave)
    {
        WaitForSave();
        return;
    }
    // The other states show a dialog that is answered through released buttons, not through these
    // actions.
    if (m_state != kNormal)
        return;
    InputController& input = m_menu.GetInput();
    const RoomMember* local = LocalMember();
    const bool hasCharacter = local != nullptr && local->character != 0;
    if (m_openMenu == kNoMenu)
    {
        if (input.IsActionPressed(InputAction::Back))
        {
            ConfirmLeaveRoom();
        }
        else if (input.IsActionPressed(InputAction::Confirm))
        {
            m_chosenPlayerType = 0;
            OpenOwnCharacterMenu();
            PlayMenuSound(kSoundSelect);
        }
        else if (input.IsActionPressed(InputAction::GameRoomSetReady) && CanStart())
        {
            ToggleReady();
        }
        return;
    }
    // While a character choice awaits its answer, Back is ignored and the menu stays open.
    if (m_awaitingCharacterAnswer || !input.IsActionPressed(InputAction::Back))
        return;
    // Without a character the member cannot simply close the menu, so Back offers to leave the
    // room.
    if (!hasCharacter)
    {
        ConfirmLeaveRoom();
        return;
    }
    CloseOwnMenu();
    PlayMenuSound(kSoundSelect);
}

void GameRoomScreen::WaitForSave()
{
    if (m_host.IsProfileSaving())
        return;
    m_host.SetJoinOnHold(false);
    m_state = kNormal;
    HideLargeDialog(Movie());
}

void GameRoomScreen::ConfirmLeaveRoom()
{
    m_state = kConfirmLeave;
    // The host is asked to close the room and a member to leave it. The left button answers No and
    // the right one Yes, as OnButtonReleased reads them.
    ShowLargeCustomDialog(Movie(), WString(m_isHost ? u"Label_CloseGameRoom" : u"Label_LeaveGameRoom"), true,
                          true, false, WString(u"Label_No"), WString(u"Label_Yes"));
}

void GameRoomScreen::OnButtonReleased(const String& name)
{
    // Released buttons are read per state: each dialog state takes only its own answers, and the
    // remaining states ignore buttons.
    switch (m_state)
    {
    case kNormal:
        OnSetupButtonReleased(name);
        break;
    case kConfirmLeave:
        if (name == "btnLeft")
        {
            HideLargeDialog(Movie());
            m_state = kNormal;
        }
        else if (name == "btnRight")
        {
            HideLargeDialog(Movie());
            m_menu.SetSwitchSound(0);
            m_host.ReturnToMainMenu();
        }
        break;
    case kConfirmCancelQueue:
        OnConfirmCancelQueue(name);
        break;
    case kErrorShown:
        if (name == "btnRight")
            OnErrorContinue();
        break;
    case kQueueJoined:
        if (name == "btnRight")
        {
            HideLargeDialog(Movie());
            m_host.ReturnToMainMenu();
        }
        break;
    default:
        break;
    }
}

void GameRoomScreen::OnSetupButtonReleased(const String& name)
{
    // Example: "playerSlot3" gives id 3 and so slot 2; "map12" gives id 11.
    const uint32_t id = GameRoomButtonId(name);
    if (id >= kRoomButtonFirstSlot && id <= kRoomButtonLastSlot)
    {
        const uint32_t slot = id - kRoomButtonFirstSlot;
        // A member whose character choice awaits its answer ignores seat buttons.
        if (!m_isHost && m_awaitingCharacterAnswer)
            return;
        const bool menuWasOpen = m_openMenu != kNoMenu;
        if (menuWasOpen && m_isHost)
            CloseSlotMenu(m_focusedSlot);
        else if (menuWasOpen)
            CloseOwnMenu();
        // A client chooses for its own seat alone: another seat's button
        // only closes the menu it had open.
        if (!m_isHost && slot != m_localSlot)
        {
            if (menuWasOpen)
                PlayMenuSound(kSoundSelect);
            return;
        }
        m_focusedSlot = slot;
        // The own seat opens the character menu. Another seat, which only the host reaches, starts
        // with its player type.
        if (slot == m_localSlot)
        {
            m_chosenPlayerType = 0;
            RefreshCharacterButtons(slot, false);
            OpenCharacterMenu(true);
        }
        else
        {
            OpenPlayerTypeMenu();
        }
        PlayMenuSound(kSoundSelect);
        return;
    }
    if (m_isHost && id >= kRoomButtonFirstMap && id <= kRoomButtonLastMap)
    {
        OnMapButton(id);
        return;
    }
    if (m_isHost && id >= kRoomButtonTime60 && id <= kRoomButtonTimeUnlimited)
    {
        // The time limit changes only while HasNoOpenPublicSlot holds. For example, "btnTime90" is
        // id 20 and stores code 2, and an online room publishes the change.
        if (!HasNoOpenPublicSlot())
            return;
        m_settings->turnTimeLimit = TimeLimitOfButton(id);
        PlayMenuSound(kSoundSelect);
        if (IsOnline())
            PublishRoom();
        return;
    }
    if (name == "btnCircle")
    {
        ConfirmLeaveRoom();
        return;
    }
    if (name == "btnStart")
    {
        OnStartButton();
        return;
    }
    OnMenuOption(name);
}

OwnerPtr<RoomSettings> MakeLocalRoom(GameRoomHost& host)
{
    auto room = MakeOwned<RoomSettings>();
    // The title is reset when GetSelectedTitle fails, so anything it wrote on failure never
    // reaches the seat.
    int32_t title = RoomMember::kNoTitle;
    if (!host.GetSelectedTitle(title))
        title = RoomMember::kNoTitle;
    room->slots[0] = MakeLocalRoomSlot(0, 0, host.GetPlayerDisplayName(), title);
    return room;
}

SharedPtr<MenuPage> MakeGameRoomPage(KitMenuManager& menu, GameRoomHost& host, OwnerPtr<RoomSettings> room,
                                     bool isHost, uint32_t localSlot)
{
    auto* page = new GameRoomScreen(menu, host);
    // Init runs before the page is returned, so its first Enter finds the room, the host flag and
    // the seat.
    page->Init(static_cast<OwnerPtr<RoomSettings>&&>(room), isHost, localSlot);
    return SharedPtr<MenuPage>(page);
}
