#include "game/frontend/GameRoomScreen.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/Format.h"
#include "Core/ShuffleBag.h"
#include "game/audio/UiSounds.h"
#include "game/frontend/GameRoomButtons.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/MapSelectorTexts.h"
#include "game/frontend/RoomSlotViews.h"
#include "game/match/play/RoomEventListener.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/rooms/MatchStartBytes.h"
#include "game/online/rooms/RoomSearchKeys.h"
#include "game/online/rooms/RoomSync.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

#include <cstdio>

namespace
{
constexpr uint32_t kSoundSetOption = 2;
constexpr uint32_t kSoundCannot = 9;
constexpr uint32_t kSoundSelect = 10;
constexpr uint32_t kInfoCircle = 0;
constexpr uint32_t kInfoCross = 1;
constexpr uint32_t kInfoSquare = 2;
constexpr uint32_t kInfoTriangle = 3;
constexpr uint32_t kInfoStart = 4;
constexpr uint32_t kPlayerTypeNone = 4;
constexpr uint32_t kCpuLevelNone = 3;
constexpr uint32_t kPageEmpty = 16;
// The countdown starts the match this long after its last whole second.
constexpr float kCountdownGrace = 0.25f;
constexpr uint32_t kDialogContinue = 0;
constexpr uint32_t kDialogQueueJoined = 1;
constexpr uint32_t kDialogCancelContinue = 2;
constexpr uint32_t kDialogBusy = 3;
constexpr uint32_t kCharacterWaitingForOnline = 6;
constexpr uint32_t kOnlineKindPublic = 0;
constexpr uint32_t kOnlineKindPrivate = 1;

const char* const kPlayerTypeOptions[] = {"btnLocalPlayer", "btnCPUPlayer", "btnOnlinePlayer",
                                          "btnClearSlot"};
const char* const kCpuOptions[] = {"btnBeginner", "btnSkilled", "btnExpert"};
const char* const kCharacterOptions[] = {"character1", "character2", "character3", "character4"};
const char* const kPlayerTypeHelp[] = {"Desc_LocalPlayer", "Desc_CpuPlayer", "Desc_OnlinePlayer",
                                       "Desc_ClearSlot"};
const char* const kCpuHelp[] = {"Desc_Beginner", "Desc_Skilled", "Desc_Expert"};
const char* const kCharacterNames[] = {"Empire", "Freemen", "Cartel", "Pirates"};
const char* const kTimeButtons[] = {"btnTime60", "btnTime90", "btnTimeUnlimited"};
const int32_t kTimeCodes[] = {0, 2, 3};
// The shared clips of the menu movie that only the room shows.
const char* const kRoomClips[] = {"frmPlayerSlots._visible", "frmMapInfo._visible", "txtMapName._visible",
                                  "txtGameType._visible"};

void ShowRoomClips(UiMovie& movie, bool shown)
{
    for (const char* path : kRoomClips)
        movie.SetVariable(path, UiMovieValue(shown));
}

// The text of a room error's dialog; empty for codes without one.
const char16_t* RoomErrorText(uint32_t code)
{
    switch (code)
    {
    case 0:
        return u"Label_SignInFailed";
    case 1:
        return u"Label_GameRoomCreateFailed";
    case 4:
        return u"Label_KickedFromGameRoom";
    case 5:
    case 10:
        return u"Label_YouAreSignedOut";
    case 6:
        return u"Label_GameRoomClosed";
    case 7:
        return u"Label_InitNetworkFailed";
    case 11:
        return u"Label_OnlineFeaturesBlocked";
    case 2:
    case 3:
        // Joining failed or the join was refused.
        return u"Label_CouldNotJoin";
    default:
        // 8 and codes no step raises: the dialog still says what happened.
        return u"Label_UnknownError";
    }
}

// Errors after which the room is gone: the player can only go back to the
// main menu. After any other the host keeps its room as a local one.
bool RoomErrorEndsRoom(uint32_t code)
{
    return code == 4 || code == 5 || code == 6 || code == 10;
}

// The program-wide bag the host's own faction comes from when the room gives
// it none: four rooms in a row get four different factions.
ShuffleBag& CharacterShuffleBag()
{
    static ShuffleBag bag(1, 4, true);
    return bag;
}

String SlotMenuPath(const char* menu, uint32_t slot, const char* option)
{
    Format format("frmPlayerSlots.playerSlot{0}.{1}.{2}");
    format << slot + 1 << menu << option;
    return String(format.CStr());
}

void MakeButtons(Vector<ButtonState>& buttons, const char* menu, uint32_t slot, const char* const* options,
                 uint32_t count)
{
    buttons.Clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        ButtonState button;
        button.SetName(SlotMenuPath(menu, slot, options[i]));
        button.SetChosen(i == 0);
        buttons.PushBack(button);
    }
}
} // namespace

// Hears the eight room events the page follows and hands them to it.
class GameRoomScreen::RoomEvents final : public RoomEventListener
{
public:
    explicit RoomEvents(GameRoomScreen& page) : m_page(page) {}

    void OnSessionError(uint32_t code) override { m_page.OnRoomError(code); }
    void OnRoomReady(uint64_t localId) override { m_page.OnRoomReady(localId); }
    void OnMemberJoined(uint64_t memberId, const WString& name, ByteReader* data, bool* accepted) override
    {
        m_page.OnMemberJoined(memberId, name, *data, *accepted);
    }
    void OnMemberDataBytes(uint64_t memberId, ByteReader* data, bool* accepted) override
    {
        m_page.OnMemberData(memberId, *data, *accepted);
    }
    void OnRoomHeaderData(ByteReader* settings) override { m_page.OnRoomSettingsReceived(*settings); }
    void OnStartMessage(ByteReader* startData) override { m_page.OnStartMessage(*startData); }
    void OnMemberLeft(uint64_t memberId) override { m_page.OnMemberLeft(memberId); }
    void OnHandshakeDone() override { m_page.OnCharacterAccepted(); }

private:
    GameRoomScreen& m_page;
};

GameRoomScreen::GameRoomScreen(KitMenuManager& menu, GameRoomHost& host)
    : m_menu(menu), m_host(host), m_countdown(CreateTimer(true)), m_roomEvents(new RoomEvents(*this))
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
    m_localSlot = localSlot < RoomSettings::kSlotCount ? localSlot : 0;
}

UiMovie& GameRoomScreen::Movie()
{
    return *m_menu.GetMovie();
}

RoomMember* GameRoomScreen::LocalMember()
{
    RoomSlot& slot = SlotAt(m_localSlot);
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
    if (m_host.IsProfileSaving())
    {
        m_state = kWaitingForSave;
        ShowLargeDialog(Movie(), 3, WString(u"Label_Saving"));
    }
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &GameRoomScreen::OnButtonRolledOver,
                        &GameRoomScreen::OnButtonRolledOut, &GameRoomScreen::OnButtonReleased);
    m_entered = true;
    std::fprintf(stderr, "menu: game room page\n");
    // A member whose room went to the queue while it joined waits there.
    if (!m_isHost && m_settings->queued)
        JoinQueue();
}

void GameRoomScreen::Leave()
{
    DisconnectRoomEvents();
    if (m_online && m_entered)
        Online().LeaveRoom();
    m_listeners.Disconnect(m_menu.GetButtonSignals());
    ShowRoomClips(Movie(), false);
}

void GameRoomScreen::BuildButtons()
{
    for (uint32_t slot = 0; slot < RoomSettings::kSlotCount; ++slot)
    {
        MakeButtons(m_playerTypeButtons[slot], "setPlayerType", slot, kPlayerTypeOptions, 4);
        MakeButtons(m_cpuButtons[slot], "setCPUPlayer", slot, kCpuOptions, 3);
        MakeButtons(m_characterButtons[slot], "selectCharacter", slot, kCharacterOptions, 4);
    }
    m_mapCells.Clear();
    for (uint32_t cell = 0; cell < 12; ++cell)
        m_mapCells.PushBack(MapButton(String("frmMapInfo"), MapCellSuffix(cell), false, false, false));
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
    if (local != nullptr && local->character == 0)
        local->character = CharacterShuffleBag().Next();
    ResetRoomSlotViews(movie);
    UpdateRoomSlotViews(movie, *m_settings, true, m_localSlot);
    UpdateInvitePrompt();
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
    m_online = true;
    ConnectRoomEvents();
    // The host chooses the map: a member's panel shows the chosen one in
    // place of the host's grid.
    movie.SetVariable("frmMapInfo._visible", UiMovieValue(false));
    ShowRoomInfo();
    const RoomMember* local = LocalMember();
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
    UpdateStartButton();
    UpdateTimeLimitButtons();
    switch (m_state)
    {
    case kNormal:
        UpdateCountdown();
        if (ShouldStartMatch())
        {
            HostStartMatch();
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
    UpdateCountdown();
    UpdateStartButton();
    if (m_state == kWaitingForSave)
    {
        WaitForSave();
        return;
    }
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
    if (m_awaitingCharacterAnswer || !input.IsActionPressed(InputAction::Back))
        return;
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
    ShowLargeCustomDialog(Movie(), WString(m_isHost ? u"Label_CloseGameRoom" : u"Label_LeaveGameRoom"), true,
                          true, false, WString(u"Label_No"), WString(u"Label_Yes"));
}

void GameRoomScreen::OnButtonReleased(const String& name)
{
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
    const uint32_t id = GameRoomButtonId(name);
    if (id >= kRoomButtonFirstSlot && id <= kRoomButtonLastSlot)
    {
        const uint32_t slot = id - kRoomButtonFirstSlot;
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

void GameRoomScreen::OnMapButton(uint32_t id)
{
    const int32_t kept = m_settings->mapId;
    if (!SelectMapCell(id - kRoomButtonFirstMap))
    {
        PlayMenuSound(kSoundCannot);
        return;
    }
    if (m_settings->mapId == kept)
        return;
    if (IsOnline())
        PublishRoom();
    PlayMenuSound(kSoundSetOption);
}

void GameRoomScreen::OnStartButton()
{
    if (!CanStart() || m_awaitingCharacterAnswer)
        return;
    // Online seats waiting for a player are filled through the queue.
    if (m_isHost && !HasNoOpenPublicSlot())
    {
        JoinQueueFromStart();
        return;
    }
    ToggleReady();
    OnButtonRolledOver(String("btnStart"));
}

void GameRoomScreen::OnMenuOption(const String& name)
{
    const uint32_t slot = m_focusedSlot;
    switch (m_openMenu)
    {
    case kCharacterMenu:
    {
        const int32_t character = CharacterOfButton(name);
        if (character != 0 && !m_awaitingCharacterAnswer)
        {
            m_highlightedCharacter = character;
            ChooseCharacter();
        }
        break;
    }
    case kPlayerTypeMenu:
    {
        const uint32_t type = PlayerTypeOfButton(name);
        if (type == kPlayerTypeNone)
            break;
        m_highlightedPlayerType = type;
        if (!m_playerTypeButtons[slot][type].IsAvailable())
            break;
        SelectPlayerType(slot, type);
        if (type == 0)
        {
            OpenCharacterMenu(false);
        }
        else if (type == 1)
        {
            OpenCpuMenu();
        }
        else if (type == 2)
        {
            SetSlotOnline(slot, kOnlineKindPublic);
        }
        else if (type == 3)
        {
            ClearSlot(slot);
            CloseSlotMenu(slot);
            if (IsOnline())
                PublishRoom();
        }
        PlayMenuSound(kSoundSetOption);
        break;
    }
    case kCpuMenu:
    {
        const uint32_t level = CpuLevelOfButton(name);
        if (level == kCpuLevelNone)
            break;
        m_highlightedCpuLevel = level;
        SelectCpuLevel(slot, level);
        m_chosenCpuLevel = level;
        PlayMenuSound(kSoundSetOption);
        OpenCharacterMenu(false);
        break;
    }
    default:
        break;
    }
}

void GameRoomScreen::SendButtons(Vector<ButtonState>& buttons)
{
    UiMovie& movie = Movie();
    for (const ButtonState& button : buttons)
        button.Send(movie);
}

void GameRoomScreen::OpenPlayerTypeMenu()
{
    const uint32_t slot = m_focusedSlot;
    Vector<ButtonState>& buttons = m_playerTypeButtons[slot];
    m_openMenu = kPlayerTypeMenu;
    SetPlayerSlotMenus(Movie(), slot, 2);
    SetPlayerSlotTypeVisible(Movie(), slot, false);
    buttons[2].SetAvailable(true);
    const bool ranked = m_settings->gameType == 1;
    buttons[0].SetAvailable(!ranked);
    buttons[1].SetAvailable(!ranked);
    const RoomSlot& room = SlotAt(slot);
    if (room.IsUsed())
    {
        buttons[3].SetAvailable(true);
        const uint32_t option = PlayerTypeOfSlotType(room.type);
        HighlightPlayerType(slot, option);
        SelectPlayerType(slot, option);
    }
    else
    {
        buttons[3].SetAvailable(false);
        HighlightPlayerType(slot, 0);
        SelectPlayerType(slot, kPlayerTypeNone);
    }
    SendButtons(buttons);
}

void GameRoomScreen::HighlightPlayerType(uint32_t slot, uint32_t type)
{
    m_highlightedPlayerType = type;
    Vector<ButtonState>& buttons = m_playerTypeButtons[slot];
    for (uint32_t i = 0; i < buttons.Size(); ++i)
        buttons[i].SetChosen(i == type);
    if (type != kPlayerTypeNone)
        SendButtons(buttons);
    SetHelp(type < 4 ? kPlayerTypeHelp[type] : "$NO_LABEL!");
}

void GameRoomScreen::SelectPlayerType(uint32_t slot, uint32_t type)
{
    Vector<ButtonState>& buttons = m_playerTypeButtons[slot];
    for (uint32_t i = 0; i < buttons.Size(); ++i)
        buttons[i].MarkSet(i == type);
    if (type != kPlayerTypeNone)
        m_chosenPlayerType = type;
    SendButtons(buttons);
}

void GameRoomScreen::OpenCpuMenu()
{
    const uint32_t slot = m_focusedSlot;
    m_openMenu = kCpuMenu;
    const RoomSlot& room = SlotAt(slot);
    const bool computer =
        room.occupied && room.type >= kSlotComputerBeginner && room.type <= kSlotComputerExpert;
    const uint32_t level = computer ? static_cast<uint32_t>(room.type - kSlotComputerBeginner) : 0;
    SetPlayerSlotMenus(Movie(), slot, 3);
    HighlightCpuLevel(slot, level);
    SelectCpuLevel(slot, computer ? level : kCpuLevelNone);
}

void GameRoomScreen::HighlightCpuLevel(uint32_t slot, uint32_t level)
{
    m_highlightedCpuLevel = level;
    Vector<ButtonState>& buttons = m_cpuButtons[slot];
    for (uint32_t i = 0; i < buttons.Size(); ++i)
        buttons[i].SetChosen(i == level);
    if (level != kCpuLevelNone)
        SendButtons(buttons);
    SetHelp(level < 3 ? kCpuHelp[level] : "$NO_LABEL!");
}

void GameRoomScreen::SelectCpuLevel(uint32_t slot, uint32_t level)
{
    Vector<ButtonState>& buttons = m_cpuButtons[slot];
    for (uint32_t i = 0; i < buttons.Size(); ++i)
        buttons[i].MarkSet(i == level);
    if (level != kCpuLevelNone)
        m_chosenCpuLevel = level;
    SendButtons(buttons);
}

void GameRoomScreen::OpenCharacterMenu(bool ownMember)
{
    const uint32_t slot = ownMember ? m_localSlot : m_focusedSlot;
    m_openMenu = kCharacterMenu;
    SetPlayerSlotMenus(Movie(), slot, 1);
    SetPlayerSlotTypeVisible(Movie(), slot, false);
    const RoomSlot& room = SlotAt(slot);
    // A seat changing its player type offers the characters as if it had none.
    const bool changingType = !ownMember && PlayerTypeOfSlotType(room.type) != m_chosenPlayerType;
    RefreshCharacterButtons(slot, changingType && room.occupied && room.member.character != 0);
}

void GameRoomScreen::RefreshCharacterButtons(uint32_t slot, bool asIfNoCharacter)
{
    Vector<ButtonState>& buttons = m_characterButtons[slot];
    for (ButtonState& button : buttons)
        button.SetAvailable(false);
    Vector<int32_t> free;
    m_settings->GetFreeCharacters(free);
    for (size_t i = 1; i < free.Size(); ++i)
        buttons[static_cast<size_t>(free[i] - 1)].SetAvailable(true);
    const RoomSlot& room = SlotAt(slot);
    const int32_t held = room.occupied ? room.member.character : 0;
    if (held != 0)
    {
        buttons[static_cast<size_t>(held - 1)].SetAvailable(true);
        HighlightCharacter(slot, held);
    }
    else
    {
        HighlightCharacter(slot, free.Size() > 1 ? free[1] : 0);
    }
    SelectCharacterButton(slot, held != 0 && !asIfNoCharacter ? held : 0);
}

void GameRoomScreen::HighlightCharacter(uint32_t slot, int32_t character)
{
    m_highlightedCharacter = character;
    Vector<ButtonState>& buttons = m_characterButtons[slot];
    for (size_t i = 0; i < buttons.Size(); ++i)
        buttons[i].SetChosen(static_cast<int32_t>(i) + 1 == character);
    SendButtons(buttons);
    if (character < 1 || character > 4)
        return;
    String key("Desc_Play");
    if (m_chosenPlayerType == 1)
        key.Append("Against");
    key.Append(kCharacterNames[character - 1]);
    SetHelp(key);
}

void GameRoomScreen::SelectCharacterButton(uint32_t slot, int32_t character)
{
    Vector<ButtonState>& buttons = m_characterButtons[slot];
    for (size_t i = 0; i < buttons.Size(); ++i)
        buttons[i].MarkSet(static_cast<int32_t>(i) + 1 == character);
    SendButtons(buttons);
}

bool GameRoomScreen::IsCharacterAvailable(uint32_t slot, int32_t character) const
{
    return character >= 1 && character <= 4 &&
           m_characterButtons[slot][static_cast<size_t>(character - 1)].IsAvailable();
}

void GameRoomScreen::ChooseCharacter()
{
    const int32_t character = m_highlightedCharacter;
    const uint32_t slot = m_isHost ? m_focusedSlot : m_localSlot;
    if (!IsCharacterAvailable(slot, character))
    {
        PlayMenuSound(kSoundCannot);
        return;
    }
    RoomSlot& room = SlotAt(slot);
    RoomMember* local = LocalMember();
    if (!m_isHost)
    {
        ChooseOwnCharacter(character);
        return;
    }
    // An online player gives up the seat the host fills.
    if (slot != m_localSlot && room.IsOnline() && room.occupied)
    {
        Online().KickMember(room.member.userId);
        room.ClearMember();
    }
    if (!room.occupied)
    {
        // A seat of this machine takes the player's member; without one
        // there is nobody to give the character to.
        if (slot == m_localSlot || local == nullptr)
            return;
        RoomMember member;
        member.userId = local->userId;
        room.SetMember(member);
        if (m_chosenPlayerType == 0)
        {
            room.member.name = local->name;
            room.type = kSlotLocal;
        }
        else
        {
            room.member.name = m_host.GetLocalizedText(String("Label_CpuPlayer"), NoTextReplacements());
            room.type =
                kSlotComputerBeginner + static_cast<int32_t>(m_chosenCpuLevel < 3 ? m_chosenCpuLevel : 0);
        }
        AfterSlotAdded();
    }
    else if (slot != m_localSlot)
    {
        if (m_chosenPlayerType == 0)
        {
            room.member.name = local != nullptr ? local->name : room.member.name;
            room.type = kSlotLocal;
        }
        else if (m_chosenPlayerType == 1)
        {
            room.member.name = m_host.GetLocalizedText(String("Label_CpuPlayer"), NoTextReplacements());
            room.type =
                kSlotComputerBeginner + static_cast<int32_t>(m_chosenCpuLevel < 3 ? m_chosenCpuLevel : 0);
        }
    }
    room.member.character = character;
    if (IsOnline())
        PublishRoom();
    UpdateRoomSlotView(Movie(), room, m_isHost, m_localSlot, *m_settings);
    PlayReadySound(character);
    CloseSlotMenu(slot);
}

void GameRoomScreen::ChooseOwnCharacter(int32_t character)
{
    RoomMember* local = LocalMember();
    if (local == nullptr)
        return;
    if (local->character == character)
    {
        UpdateRoomSlotView(Movie(), SlotAt(m_localSlot), false, m_localSlot, *m_settings);
        CloseOwnMenu();
    }
    else
    {
        // The host decides: its answer closes the menu or brings the old
        // character back.
        m_previousCharacter = local->character;
        m_awaitingCharacterAnswer = true;
        local->character = character;
        PublishRoomSlot(false, *m_settings, Online(), m_localSlot, true);
        SetPlayerSlotWaiting(Movie(), m_localSlot, true);
    }
    PlayReadySound(character);
}

void GameRoomScreen::CloseSlotMenu(uint32_t slot)
{
    UpdateRoomSlotView(Movie(), SlotAt(slot), m_isHost, m_localSlot, *m_settings);
    m_openMenu = kNoMenu;
    LeaveRoomWithoutOnlineSlots();
}

void GameRoomScreen::ClearSlot(uint32_t slot)
{
    RoomSlot& room = SlotAt(slot);
    if (room.IsOnline() && room.occupied)
        Online().KickMember(room.member.userId);
    room.ClearMember();
    room.type = kSlotClosed;
    UpdateRoomSlotView(Movie(), room, m_isHost, m_localSlot, *m_settings);
    UpdateInvitePrompt();
    UpdateMapGrid();
    RoomMember* local = LocalMember();
    if (local != nullptr && local->ready)
        SetLocalReady(false);
}

void GameRoomScreen::AfterSlotAdded()
{
    UpdateInvitePrompt();
    UpdateMapGrid();
    RoomMember* local = LocalMember();
    if (local != nullptr && local->ready)
        SetLocalReady(false);
}

void GameRoomScreen::UpdateMapGrid()
{
    UiMovie& movie = Movie();
    const uint32_t used = m_settings->CountUsedSlots();
    int32_t amount = 0;
    if (used >= 1 && used <= 4)
        ShowMapCountFrame(movie, used, String("frmMapInfo"));
    if (used >= 2 && used <= 4)
        amount = static_cast<int32_t>(used) - 1;
    for (MapButton& cell : m_mapCells)
    {
        String visible(cell.GetButton().GetName());
        visible.Append("._visible");
        movie.SetVariable(visible.CStr(), UiMovieValue(used > 1));
        cell.SetAvailable(false);
        cell.SetSelected(false);
        cell.Send(movie);
    }
    m_unlockedMaps.Clear();
    if (amount == 0)
        return;
    for (int32_t map : m_host.ListMaps(amount))
        SetMapCell(movie, static_cast<uint32_t>(map), false, String("frmMapInfo"));
    m_unlockedMaps = m_host.ListUnlockedMaps(amount);
    for (int32_t map : m_unlockedMaps)
    {
        MapButton& cell = m_mapCells[static_cast<size_t>(map % 12)];
        cell.SetAvailable(true);
        cell.Send(movie);
        SetMapCell(movie, static_cast<uint32_t>(map), true, String("frmMapInfo"));
    }
    if (!m_unlockedMaps.IsEmpty())
        m_settings->mapId = m_unlockedMaps[0];
    SelectMapCell(0);
}

bool GameRoomScreen::SelectMapCell(uint32_t cell)
{
    if (cell >= m_mapCells.Size() || !m_mapCells[cell].IsAvailable())
        return false;
    UiMovie& movie = Movie();
    for (MapButton& each : m_mapCells)
    {
        each.SetSelected(false);
        each.Send(movie);
    }
    m_mapCells[cell].SetSelected(true);
    m_mapCells[cell].Send(movie);
    m_settings->mapId =
        static_cast<int32_t>(cell) + 12 * (static_cast<int32_t>(m_settings->CountUsedSlots()) - 2);
    SetMapInfo(movie, static_cast<uint32_t>(m_settings->mapId));
    return true;
}

void GameRoomScreen::UpdateTimeLimitButtons()
{
    UiMovie& movie = Movie();
    const bool changeable = HasNoOpenPublicSlot();
    for (uint32_t i = 0; i < 3; ++i)
    {
        m_timeButtons[i].SetAvailable(changeable);
        m_timeButtons[i].MarkSet(kTimeCodes[i] == m_settings->turnTimeLimit);
        m_timeButtons[i].Send(movie);
    }
}

void GameRoomScreen::UpdateStartButton()
{
    UiMovie& movie = Movie();
    SetInfoBarButton(movie, kInfoStart, CanStart() ? 1 : 2);
    const RoomMember* local = LocalMember();
    const bool ready = local != nullptr && local->ready;
    const char* label = nullptr;
    if (m_isHost)
        label = !HasNoOpenPublicSlot() ? "Button_JoinQueue" : (ready ? "Button_Abort" : "Label_Start");
    else
        label = ready ? "Button_Unready" : "Button_Ready";
    SetInfoBarButtonText(movie, kInfoStart, String(label));
}

bool GameRoomScreen::CanStart() const
{
    if (!m_settings)
        return false;
    if (m_isHost)
        return m_settings->CountUsedSlots() >= 2 && !m_unlockedMaps.IsEmpty();
    const RoomSlot& local = m_settings->slots[m_localSlot];
    return local.occupied && local.member.character != 0;
}

bool GameRoomScreen::HasNoOpenPublicSlot() const
{
    for (const RoomSlot& slot : m_settings->slots)
        if (slot.type == kSlotOpenOnline && !slot.occupied)
            return false;
    return true;
}

void GameRoomScreen::UpdateInvitePrompt()
{
    SetInfoBarButton(Movie(), kInfoTriangle, HasEmptySlotOfKind(*m_settings, kEmptyPrivateSlot) ? 1 : 2);
}

void GameRoomScreen::SetLocalReady(bool ready)
{
    UiMovie& movie = Movie();
    if (!m_isHost)
    {
        RoomMember* local = LocalMember();
        if (local == nullptr)
            return;
        local->ready = ready;
        SetRoomSlotReadyVisible(movie, m_localSlot, ready, true);
        return;
    }
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        RoomSlot& slot = SlotAt(i);
        if (slot.type < kSlotLocal || slot.type > kSlotComputerExpert || !slot.occupied)
            continue;
        slot.member.ready = ready;
        SetRoomSlotReadyVisible(movie, i, ready, true);
    }
    if (IsOnline())
    {
        m_countdown->SetElapsed(0.0f);
        m_countdown->SetRunning(ready);
    }
}

void GameRoomScreen::ToggleReady()
{
    const RoomMember* local = LocalMember();
    SetLocalReady(local == nullptr || !local->ready);
    if (IsOnline())
        PublishRoom();
}

bool GameRoomScreen::AllPlayersReady() const
{
    for (const RoomSlot& slot : m_settings->slots)
        if (slot.IsUsed() && (!slot.occupied || !slot.member.ready))
            return false;
    return true;
}

uint32_t GameRoomScreen::CountOccupiedSlots() const
{
    uint32_t count = 0;
    for (const RoomSlot& slot : m_settings->slots)
        count += slot.IsUsed() && slot.occupied ? 1 : 0;
    return count;
}

bool GameRoomScreen::ShouldStartMatch() const
{
    if (m_unlockedMaps.IsEmpty())
        return false;
    if (AllPlayersReady() && CountOccupiedSlots() > 1)
        return true;
    return m_countdown->IsRunning() &&
           m_countdown->GetElapsed() > m_host.GetCountdownDuration() + kCountdownGrace;
}

void GameRoomScreen::UpdateCountdown()
{
    m_countdown->Update();
    if (!m_countdown->IsRunning())
    {
        ClearCountdownText(Movie());
        return;
    }
    const float left = m_host.GetCountdownDuration() + 1.0f - m_countdown->GetElapsed();
    const uint32_t seconds = left > 0.0f ? static_cast<uint32_t>(left) : 0;
    ShowCountdown(Movie(), m_host, seconds);
}

void GameRoomScreen::HostStartMatch()
{
    const PlayerOrder order = PlayerOrder::Shuffled(m_settings->CountUsedSlots());
    const uint32_t seed = m_host.GetRandomSeed();
    m_settings->AssignFreeCharacters();
    if (IsOnline())
    {
        ByteVector bytes;
        MatchStartBytes::Write(*m_settings, order, seed, 0, bytes);
        Online().SendMatchStart(bytes);
    }
    StartMatch(order, seed, 0);
}

void GameRoomScreen::StartMatch(const PlayerOrder& order, uint32_t seed, uint32_t secondSeed)
{
    m_entered = false;
    m_countdown->SetRunning(false);
    m_menu.SwitchPage(kPageEmpty);
    HideLargeDialog(Movie());
    const uint32_t mode = IsOnline() ? kGameModeOnline : kGameModeLocal;
    std::fprintf(stderr, "menu: the match starts on map %d with %u players\n", m_settings->mapId,
                 m_settings->CountUsedSlots());
    const GameModeRecord record = DrawMatchLook(mode, seed, m_host.GetDayNightCycleDuration());
    OwnerPtr<GameContext> match = m_host.GetMatchLauncher().CreateMatch(
        *m_settings, order, m_localSlot, record, m_isHost, seed, secondSeed, 0, 0, 0);
    if (match)
        m_host.InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
}

void GameRoomScreen::PublishRoom()
{
    PublishRoomSlot(m_isHost, *m_settings, Online(), m_localSlot, false);
    if (!m_isHost)
        return;
    SendRoomSettings();
    PublishRoomSettings(*m_settings, Online());
}

OnlineService& GameRoomScreen::Online()
{
    return m_host.GetOnlineService();
}

void GameRoomScreen::ConnectRoomEvents()
{
    DisconnectRoomEvents();
    RoomEventRelay& relay = Online().GetRoomEvents();
    relay.Errors().Connect(m_roomEvents);
    relay.RoomReady().Connect(m_roomEvents);
    relay.MembersJoined().Connect(m_roomEvents);
    relay.MemberData().Connect(m_roomEvents);
    relay.RoomHeaderData().Connect(m_roomEvents);
    relay.StartMessages().Connect(m_roomEvents);
    relay.MembersLeft().Connect(m_roomEvents);
    relay.HandshakeDone().Connect(m_roomEvents);
    m_roomEventsConnected = true;
}

void GameRoomScreen::DisconnectRoomEvents()
{
    if (!m_roomEventsConnected)
        return;
    RoomEventRelay& relay = Online().GetRoomEvents();
    relay.Errors().Disconnect(m_roomEvents);
    relay.RoomReady().Disconnect(m_roomEvents);
    relay.MembersJoined().Disconnect(m_roomEvents);
    relay.MemberData().Disconnect(m_roomEvents);
    relay.RoomHeaderData().Disconnect(m_roomEvents);
    relay.StartMessages().Disconnect(m_roomEvents);
    relay.MembersLeft().Disconnect(m_roomEvents);
    relay.HandshakeDone().Disconnect(m_roomEvents);
    m_roomEventsConnected = false;
}

void GameRoomScreen::SetSlotOnline(uint32_t slot, uint32_t kind)
{
    const int32_t type = kind == kOnlineKindPublic    ? kSlotOpenOnline
                         : kind == kOnlineKindPrivate ? kSlotPrivateOnline
                                                      : kSlotClosed;
    UiMovie& movie = Movie();
    RoomSlot& room = SlotAt(slot);
    const bool wasClosed = !room.IsUsed();
    if (room.occupied && room.type != type)
    {
        if (slot != m_localSlot && room.IsOnline())
            Online().KickMember(room.member.userId);
        room.ClearMember();
        SetPlayerSlotName(movie, slot, WString());
    }
    room.type = type;
    if (wasClosed)
    {
        AfterSlotAdded();
    }
    else
    {
        UpdateInvitePrompt();
        const RoomMember* local = LocalMember();
        if (local != nullptr && local->ready)
            SetLocalReady(false);
    }
    CharacterFrameLabel(movie, slot, kCharacterWaitingForOnline);
    SetPlayerSlotTypeVisible(movie, slot, true);
    PlayerTypeFrameLabel(movie, slot, type == kSlotOpenOnline ? 2 : 3);
    CloseSlotMenu(slot);
    const GameRoomSession* session = m_host.GetGameRoomSession();
    if (m_online)
    {
        PublishRoom();
    }
    else if (session != nullptr && session->IsActive())
    {
        ShowLargeDialog(movie, kDialogCancelContinue, WString(u"Label_CancelQueueConfirmationQuestion"));
        m_state = kConfirmCancelQueue;
    }
    else
    {
        m_state = kStartingNetwork;
        StartNetwork(true);
    }
}

void GameRoomScreen::OnConfirmCancelQueue(const String& name)
{
    if (name == "btnRight")
    {
        HideLargeDialog(Movie());
        if (GameRoomSession* session = m_host.GetGameRoomSession())
            session->LeaveQueue();
        m_state = kStartingNetwork;
        StartNetwork(true);
    }
    else if (name == "btnLeft")
    {
        ClearOnlineSlots();
        HideLargeDialog(Movie());
        m_state = kNormal;
    }
}

void GameRoomScreen::StartNetwork(bool ratingsWanted)
{
    m_state = kInitNetwork;
    m_ratingsWanted = ratingsWanted;
    ShowLargeDialog(Movie(), kDialogBusy, WString(u"Label_InitNetwork"));
    PrepareRoomCreation(m_host.GetPersonaName());
}

void GameRoomScreen::PrepareRoomCreation(const WString& name)
{
    m_state = kCreatingRoom;
    ConnectRoomEvents();
    if (RoomMember* local = LocalMember())
    {
        local->name = name;
        SetPlayerSlotName(Movie(), m_localSlot, name);
        ShareOwnName();
        if (m_ratingsWanted)
        {
            local->ratings = Online().GetLocalRatings();
            local->hasRatings = true;
        }
    }
    ShowLargeDialog(Movie(), kDialogBusy, WString(u"Label_CreateGameRoom"));
}

void GameRoomScreen::CreateOnlineRoom()
{
    ByteVector header;
    ByteVector lobbyForm;
    m_settings->Write(header, kRoomFormHeader);
    m_settings->Write(lobbyForm, kRoomFormLobby);
    Vector<LobbySearchKey> keys;
    BuildRoomSearchKeys(*m_settings, keys);
    // No lobby join may take the player away while the room is made.
    m_host.SetJoinOnHold(true);
    Online().CreateRoom(header, lobbyForm, keys);
}

void GameRoomScreen::OnRoomReady(uint64_t localId)
{
    if (m_state != kRoomRequested || !m_settings)
        return;
    PublishLocalMembers(*m_settings, localId, Online());
    m_state = kNormal;
    m_online = true;
    HideLargeDialog(Movie());
    if (m_ratingsWanted)
    {
        m_rankedAvailable = true;
        SendRankedButton();
    }
    else
    {
        ShowRankingUnavailable();
    }
    m_host.SetJoinOnHold(false);
}

void GameRoomScreen::ShowRankingUnavailable()
{
    m_state = kRankingUnavailable;
    ShowLargeDialog(Movie(), kDialogContinue, WString(u"Label_UnableRetrieveRanking"));
}

void GameRoomScreen::SendRankedButton()
{
    m_rankedButton.SetAvailable(m_rankedAvailable);
    m_rankedButton.MarkSet(m_settings->gameType == 1);
    m_rankedButton.Send(Movie());
}

void GameRoomScreen::SendRoomSettings()
{
    if (m_settings->CountOnlineSlots() == 0)
        return;
    ByteVector header;
    m_settings->Write(header, kRoomFormHeader);
    Online().SendRoomSettings(header);
}

void GameRoomScreen::ClearOnlineSlots()
{
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        RoomSlot& slot = SlotAt(i);
        if (!slot.IsOnline())
            continue;
        slot.type = kSlotClosed;
        slot.ClearMember();
        UpdateRoomSlotView(Movie(), slot, m_isHost, m_localSlot, *m_settings);
    }
    UpdateInvitePrompt();
    UpdateMapGrid();
    const RoomMember* local = LocalMember();
    if (local != nullptr && local->ready)
        SetLocalReady(false);
}

void GameRoomScreen::LeaveRoomWithoutOnlineSlots()
{
    if (!m_online || !m_isHost || m_settings->CountOnlineSlots() > 0)
        return;
    Online().LeaveRoom();
    MakeRoomFriendly();
    m_online = false;
    DisconnectRoomEvents();
}

void GameRoomScreen::MakeRoomFriendly()
{
    if (m_settings->gameType == 1)
    {
        // Only online players may play a ranked match.
        m_settings->gameType = 0;
        m_friendlyButton.MarkSet(true);
        m_friendlyButton.Send(Movie());
        SetGameTypeText(Movie(), *m_settings);
    }
    m_rankedAvailable = false;
    SendRankedButton();
}

void GameRoomScreen::MakeRoomLocal()
{
    ClearOnlineSlots();
    MakeRoomFriendly();
    if (RoomMember* local = LocalMember())
    {
        local->name = m_host.GetPlayerDisplayName();
        SetPlayerSlotName(Movie(), m_localSlot, local->name);
        ShareOwnName();
    }
    m_state = kNormal;
    PlayMenuSound(kSoundSelect);
}

void GameRoomScreen::JoinQueueFromStart()
{
    m_settings->queued = true;
    m_settings->turnTimeLimit = 0;
    SendRoomSettings();
    PublishRoomSettings(*m_settings, Online());
    JoinQueue();
}

void GameRoomScreen::JoinQueue()
{
    GameRoomSession* session = m_host.GetGameRoomSession();
    if (session == nullptr)
        return;
    m_entered = false;
    RoomMember* local = LocalMember();
    if (!m_isHost && local != nullptr && local->ready)
    {
        SetLocalReady(false);
        PublishRoomSlot(false, *m_settings, Online(), m_localSlot, false);
    }
    DisconnectRoomEvents();
    m_countdown->SetRunning(false);
    session->JoinQueueFromRoom(static_cast<OwnerPtr<RoomSettings>&&>(m_settings), m_isHost, m_localSlot);
    m_settings.Reset();
    ShowLargeDialog(Movie(), kDialogQueueJoined, WString(u"Label_JoinQueueConfirmation"));
    m_state = kQueueJoined;
}

void GameRoomScreen::ShowRoomInfo()
{
    UiMovie& movie = Movie();
    SetMapNameVisible(movie, true);
    SetMapInfo(movie, static_cast<uint32_t>(m_settings->mapId));
    SetGameTypeText(movie, *m_settings);
    ShowTimeLimitText();
}

void GameRoomScreen::ShowTimeLimitText()
{
    // A room waiting for a queued player plays with 60 s.
    const int32_t code = HasNoOpenPublicSlot() ? m_settings->turnTimeLimit : 0;
    const char* key = code == 0   ? "Label_60seconds"
                      : code == 2 ? "Label_90seconds"
                      : code == 3 ? "Label_Unlimited"
                                  : "";
    Movie().SetVariable("txtTimeLimit.text", UiMovieValue(String(key)));
}

void GameRoomScreen::ShareOwnName()
{
    const RoomMember* local = LocalMember();
    if (local == nullptr)
        return;
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        RoomSlot& slot = SlotAt(i);
        if (i == m_localSlot || slot.type != kSlotLocal || !slot.occupied)
            continue;
        slot.member.name = local->name;
        SetPlayerSlotName(Movie(), i, local->name);
    }
}

void GameRoomScreen::OpenOwnCharacterMenu()
{
    OpenCharacterMenu(true);
}

void GameRoomScreen::CloseOwnMenu()
{
    m_openMenu = kNoMenu;
    SetPlayerSlotMenus(Movie(), m_localSlot, 0);
}

void GameRoomScreen::RefreshCharacterAvailability(uint32_t slot)
{
    Vector<ButtonState>& buttons = m_characterButtons[slot];
    for (size_t i = 0; i < buttons.Size(); ++i)
    {
        const int32_t character = static_cast<int32_t>(i) + 1;
        bool held = false;
        for (const RoomSlot& other : m_settings->slots)
            held = held || (other.index != static_cast<int32_t>(slot) && other.occupied &&
                            other.member.character == character);
        buttons[i].SetAvailable(!held);
    }
    SendButtons(buttons);
}

void GameRoomScreen::OnRoomError(uint32_t code)
{
    if (code == 9)
    {
        // The host refused the character: the old one comes back.
        m_awaitingCharacterAnswer = false;
        if (RoomMember* local = LocalMember())
            local->character = m_previousCharacter;
        SetPlayerSlotWaiting(Movie(), m_localSlot, false);
        UpdateRoomSlotView(Movie(), SlotAt(m_localSlot), false, m_localSlot, *m_settings);
        CloseOwnMenu();
        return;
    }
    std::fprintf(stderr, "menu: the game room's online session failed with error %u\n", code);
    m_host.SetJoinOnHold(false);
    m_state = kErrorShown;
    m_errorCode = code;
    m_online = false;
    DisconnectRoomEvents();
    ShowLargeDialog(Movie(), kDialogContinue, WString(RoomErrorText(code)));
}

void GameRoomScreen::OnErrorContinue()
{
    HideLargeDialog(Movie());
    if (RoomErrorEndsRoom(m_errorCode))
    {
        m_host.ReturnToMainMenu();
        return;
    }
    // Whatever is left of the lobby is left; a member that joined has no
    // room of its own to go on with.
    Online().LeaveRoom();
    if (m_isHost && m_settings)
        MakeRoomLocal();
    else
        m_host.ReturnToMainMenu();
}

void GameRoomScreen::OnMemberJoined(uint64_t memberId, const WString& name, ByteReader& data, bool& accepted)
{
    if (!m_settings)
        return;
    uint32_t slot = 0;
    if (!HandleMemberJoined(m_isHost, Online(), memberId, name, data, accepted, *m_settings, slot))
        return;
    UiMovie& movie = Movie();
    if (!m_isHost)
    {
        UpdateRoomSlotView(movie, SlotAt(slot), false, m_localSlot, *m_settings);
        ShowRoomInfo();
        return;
    }
    if (!accepted)
        return;
    UpdateInvitePrompt();
    if (m_openMenu == kNoMenu || m_focusedSlot != slot)
        UpdateRoomSlotView(movie, SlotAt(slot), true, m_localSlot, *m_settings);
    if (m_openMenu == kCharacterMenu)
        RefreshCharacterAvailability(m_focusedSlot);
}

void GameRoomScreen::OnMemberData(uint64_t memberId, ByteReader& data, bool& accepted)
{
    if (!m_settings)
        return;
    ::HandleMemberUpdate(*m_settings, Online(), m_isHost, m_localSlot, memberId, data, accepted);
    ShowOtherSlotsAfterChange();
    if (m_isHost)
        return;
    ShowRoomInfo();
    // The countdown follows the host's ready.
    const RoomSlot& host = SlotAt(0);
    const bool hostReady = host.occupied && host.member.ready;
    if (hostReady != m_countdown->IsRunning())
    {
        m_countdown->SetElapsed(0.0f);
        m_countdown->SetRunning(hostReady);
    }
}

void GameRoomScreen::ShowOtherSlotsAfterChange()
{
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        if (i == m_localSlot || (m_isHost && m_openMenu != kNoMenu && i == m_focusedSlot))
            continue;
        UpdateRoomSlotView(Movie(), SlotAt(i), m_isHost, m_localSlot, *m_settings);
    }
    if (m_openMenu == kCharacterMenu)
        RefreshCharacterAvailability(m_focusedSlot);
}

void GameRoomScreen::OnRoomSettingsReceived(ByteReader& reader)
{
    if (!m_settings || m_isHost)
        return;
    const bool wasQueued = m_settings->queued;
    // Refused unless it reads whole and names a map of the room's size.
    RoomSettings received = *m_settings;
    if (!received.ReadFromBytes(reader, kRoomFormHeader) || !IsRoomOfItsMapSize(received))
    {
        std::fprintf(stderr, "menu: room settings from the host refused\n");
        return;
    }
    *m_settings = received;
    ShowRoomInfo();
    if (m_settings->queued && !wasQueued)
        JoinQueue();
}

void GameRoomScreen::OnStartMessage(ByteReader& reader)
{
    if (!m_settings || m_isHost)
        return;
    const RoomMember* local = LocalMember();
    const uint64_t ownId = local != nullptr ? local->userId : Online().GetLocalMemberId();
    RoomSettings room;
    PlayerOrder order;
    uint32_t seed = 0;
    uint32_t secondSeed = 0;
    if (!MatchStartBytes::Read(reader, room, order, seed, secondSeed) || !room.HasMember(ownId))
    {
        // A start this machine cannot play: it leaves rather than play
        // another match than its peers.
        std::fprintf(stderr, "menu: the host's match start was refused; the room is left\n");
        Online().LeaveRoom();
        OnRoomError(6);
        return;
    }
    *m_settings = room;
    m_localSlot = room.FindMemberSlot(ownId);
    if (m_openMenu != kNoMenu)
        CloseOwnMenu();
    SetPlayerSlotWaiting(Movie(), m_localSlot, false);
    StartMatch(order, seed, secondSeed);
}

void GameRoomScreen::OnMemberLeft(uint64_t memberId)
{
    if (!m_settings || !m_settings->HasMember(memberId))
        return;
    if (m_isHost)
    {
        const RoomMember* local = LocalMember();
        if (local != nullptr && local->ready)
            SetLocalReady(false);
        m_countdown->SetRunning(false);
        m_countdown->SetElapsed(0.0f);
    }
    uint32_t slot = 0;
    HandleMemberLeft(m_isHost, *m_settings, Online(), memberId, slot);
    if (m_isHost)
        UpdateInvitePrompt();
    else
        ShowRoomInfo();
    if (m_openMenu == kCharacterMenu)
        RefreshCharacterAvailability(m_focusedSlot);
    if (!m_isHost || m_openMenu == kNoMenu || m_focusedSlot != slot)
        UpdateRoomSlotView(Movie(), SlotAt(slot), m_isHost, m_localSlot, *m_settings);
}

void GameRoomScreen::OnCharacterAccepted()
{
    if (!m_settings)
        return;
    m_awaitingCharacterAnswer = false;
    SetPlayerSlotWaiting(Movie(), m_localSlot, false);
    UpdateRoomSlotView(Movie(), SlotAt(m_localSlot), false, m_localSlot, *m_settings);
    CloseOwnMenu();
}

void GameRoomScreen::OnButtonRolledOver(const String& name)
{
    if (m_state != kNormal || !m_settings)
        return;
    const uint32_t id = GameRoomButtonId(name);
    if (id >= kRoomButtonFirstMap && id <= kRoomButtonLastMap)
    {
        const uint32_t cell = id - kRoomButtonFirstMap;
        const int32_t used = static_cast<int32_t>(m_settings->CountUsedSlots());
        if (used < 2)
            return;
        SetInfoText(Movie(), m_host.GetMapHelpText(static_cast<int32_t>(cell) + 12 * (used - 2)));
        return;
    }
    if (id >= kRoomButtonTime60 && id <= kRoomButtonTimeUnlimited)
    {
        static const char* const kHelp[] = {"Desc_Time60", "Desc_Time90", "Desc_TimeUnlimited"};
        if (HasNoOpenPublicSlot())
            SetHelp(kHelp[id - kRoomButtonTime60]);
        return;
    }
    if (name == "btnCircle")
    {
        SetHelp("Desc_Back");
        return;
    }
    const RoomMember* local =
        m_settings->slots[m_localSlot].occupied ? &m_settings->slots[m_localSlot].member : nullptr;
    const bool ready = local != nullptr && local->ready;
    switch (m_openMenu)
    {
    case kNoMenu:
        if (name == "btnStart")
        {
            if (!m_isHost)
                SetHelp(ready ? "Desc_Unready" : "Desc_Ready");
            else if (!HasNoOpenPublicSlot())
                SetHelp("Desc_JoinQueue");
            else
                SetHelp(ready ? "Desc_Abort" : "Desc_Start");
        }
        else if (id == kRoomButtonFirstSlot && m_isHost)
        {
            SetHelp("Desc_ChooseFaction");
        }
        else if (id > kRoomButtonFirstSlot && id <= kRoomButtonLastSlot)
        {
            const uint32_t slot = id - kRoomButtonFirstSlot;
            if (m_isHost)
                SetHelp(m_settings->slots[slot].IsUsed() ? "Desc_ChangePlayer" : "Desc_PlayerSlot");
            else if (slot == m_localSlot)
                SetHelp("Desc_ChooseFaction");
        }
        else if (id == kRoomButtonFriendly)
        {
            SetHelp("Desc_Friendly");
        }
        else if (id == kRoomButtonRanked)
        {
            SetHelp("Desc_Ranked");
        }
        break;
    case kCharacterMenu:
    {
        const int32_t character = CharacterOfButton(name);
        if (character != 0)
        {
            String key("Desc_Play");
            if (m_chosenPlayerType == 1)
                key.Append("Against");
            key.Append(kCharacterNames[character - 1]);
            SetHelp(key);
        }
        break;
    }
    case kPlayerTypeMenu:
    {
        const uint32_t type = PlayerTypeOfButton(name);
        if (type < 4)
            SetHelp(kPlayerTypeHelp[type]);
        break;
    }
    case kCpuMenu:
    {
        const uint32_t level = CpuLevelOfButton(name);
        if (level < 3)
            SetHelp(kCpuHelp[level]);
        break;
    }
    default:
        break;
    }
}

void GameRoomScreen::OnButtonRolledOut(const String&)
{
    SetHelp("$");
}

OwnerPtr<RoomSettings> MakeLocalRoom(GameRoomHost& host)
{
    auto room = MakeOwned<RoomSettings>();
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
    page->Init(static_cast<OwnerPtr<RoomSettings>&&>(room), isHost, localSlot);
    return SharedPtr<MenuPage>(page);
}
