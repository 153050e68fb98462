/*
 * Lets the player set a room search filter (game type, player amount, map, faction) through
 * popups, then queue with it. Each button name becomes a code through its index in kCodeNames.
 * OnButtonReleased sends a release to the popups' backdrop first, then to the open dialog state,
 * then to ChooseInPopup while m_openPopup names a popup, and otherwise to the page's own actions.
 * A popup choice goes through ApplyChoice, which writes one filter field, refreshes the label
 * texts and closes the popup. Starting the queue hands the filter to the game room session and
 * returns to the main menu.
 */
#include "game/frontend/online/RoomBrowserScreen.h"

#include "Core/Format.h"
#include "Core/WString.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/MapSelectorTexts.h"
#include "game/frontend/RoomSlotViews.h"
#include "game/match/rules/LevelMapProperties.h"
#include "game/match/rules/LevelTables.h"
#include "game/online/GameRoomSession.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

#include <cstdio>

namespace
{
// Each code is an index into kCodeNames. The character and map ranges name only their ends, so
// character2 is 14 and map01 to map33 are 17 to 28.
enum Code : uint32_t
{
    kNoCode = 0,
    kPreviousRoom = 1,
    kNextRoom = 2,
    kGameType = 3,
    kFriendly = 4,
    kRanked = 5,
    kPlayerAmount = 6,
    kMap = 7,
    kCharacter = 8,
    kAny = 9,
    kTwo = 10,
    kThree = 11,
    kFour = 12,
    kCharacter1 = 13,
    kCharacter4 = 16,
    kFirstMap = 17,
    kLastMap = 28,
    kCircle = 29,
    kSquare = 30,
    kStart = 31,
};

// Button names by code, 1-31.
const char* const kCodeNames[] = {
    "",           "btnPreviousRoom", "btnNextRoom", "btnGameType",  "btnFriendly",
    "btnRanked",  "btnPlayerAmount", "btnMap",      "btnCharacter", "btnAny",
    "btnTwo",     "btnThree",        "btnFour",     "character1",   "character2",
    "character3", "character4",      "map01",       "map02",        "map03",
    "map11",      "map12",           "map13",       "map21",        "map22",
    "map23",      "map31",           "map32",       "map33",        "btnCircle",
    "btnSquare",  "btnStart",
};
// The table has 32 entries, so codes run from 0 to 31. kHelpKeys is sized by this count so that
// both tables stay parallel.
constexpr uint32_t kCodeCount = sizeof(kCodeNames) / sizeof(kCodeNames[0]);

// Help keys by code; the "btnAny" and map codes depend on the open popup.
const char* const kHelpKeys[kCodeCount] = {
    "",
    "Desc_PreviousRoom",
    "Desc_NextRoom",
    "Desc_FilterMatchType",
    "Desc_Friendly",
    "Desc_Ranked",
    "Desc_FilterAmountPlayers",
    "Desc_MapFilter",
    "Desc_Faction",
    "",
    "Desc_2PlayerFilter",
    "Desc_3PlayerFilter",
    "Desc_4PlayerFilter",
    "Desc_PlayEmpire",
    "Desc_PlayFreemen",
    "Desc_PlayCartel",
    "Desc_PlayPirates",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "Desc_Back",
    "Desc_RefreshJoinBattle",
    "Desc_JoinGame",
};

const char* const kPopups = "frmRoomBrowserPopups";
// This is the map cells' path prefix, passed to MapButton, ShowMapCountFrame and SetMapCell.
const char* const kMapGrid = "frmRoomBrowserPopups.popupMap.frmMapInfo";

// The character records in faction order (0 Freemen, 1 Empire, 2 Pirates,
// 3 Cartel), then "btnAny".
const char* const kCharacterRecords[] = {
    "frmRoomBrowserPopups.popupCharacter.frmCharacter.character2",
    "frmRoomBrowserPopups.popupCharacter.frmCharacter.character1",
    "frmRoomBrowserPopups.popupCharacter.frmCharacter.character4",
    "frmRoomBrowserPopups.popupCharacter.frmCharacter.character3",
    "frmRoomBrowserPopups.popupCharacter.btnAny",
};
// This is btnAny's index. Records 0-3 are indexed by the faction filter value, so a faction of 2
// marks the character4 record.
constexpr uint32_t kAnyCharacterRecord = 4;
// The faction each character button stands for ("character1" to "4").
const int32_t kCharacterFactions[] = {1, 0, 3, 2};

// The factions' names by filter value.
const char* const kFactionLabels[] = {"Label_Freemen", "Label_Empire", "Label_Pirates", "Label_Cartel"};

// The table is indexed by filter.playerAmount, where 0 is any and 1-3 are the two-, three- and
// four-player choices, in the same order as m_playerAmountButtons.
const char* const kPlayerAmountTexts[] = {"Button_AnyPlayerAmount", "$2", "$3", "$4"};

// These are slot indices for SetInfoBarButton and SetInfoBarButtonText; kShown and kHidden are its
// visibility argument.
constexpr uint32_t kInfoBarCircle = 0;
constexpr uint32_t kInfoBarCross = 1;
constexpr uint32_t kInfoBarSquare = 2;
constexpr uint32_t kInfoBarTriangle = 3;
constexpr uint32_t kInfoBarStart = 4;
constexpr uint32_t kShown = 1;
constexpr uint32_t kHidden = 2;

constexpr uint32_t kSoundBack = 0;
constexpr uint32_t kSoundSetOption = 2;
constexpr uint32_t kSoundCannot = 9;
constexpr uint32_t kSoundSelect = 10;

constexpr uint32_t kDialogContinue = 0;
constexpr uint32_t kDialogTwoButtons = 2;
// "Any map" in ShowChosenMap, after the twelve cells.
constexpr uint32_t kAnyMapIndex = 12;

// Builds an available popup record whose chosen and set marks both start equal to on.
ButtonState MakeRecord(const char* name, bool on)
{
    ButtonState button;
    button.SetName(String(name));
    button.SetChosen(on);
    button.MarkSet(on);
    button.SetAvailable(true);
    return button;
}

// Marks only the record at index set and sends all of them.
void ShowOnlySet(UiMovie& movie, Vector<ButtonState>& records, size_t index)
{
    // An index past the end leaves every record unmarked, for example a playerAmount outside 0-3.
    for (size_t at = 0; at < records.Size(); ++at)
    {
        records[at].MarkSet(at == index);
        records[at].Send(movie);
    }
}

String ShortMapLabel(int32_t playerAmount, int32_t map)
{
    // The level's index in GetLevelsInfo is found by block: each block is MapCount() long, blocks
    // start at two players, and the map is added within its block. A level that is out of range or
    // null falls back to the any-map label.
    const int32_t level = (PlayerCountOfAmount(playerAmount) - 2) * MapCount() + map;
    const Vector<LevelMapProperties*>& levels = GetLevelsInfo();
    if (level < 0 || static_cast<size_t>(level) >= levels.Size() ||
        levels[static_cast<size_t>(level)] == nullptr)
        return String("Button_AnyMap");
    String label("Level_");
    label.Append(levels[static_cast<size_t>(level)]->GetName().CStr());
    label.Append("_Short");
    return label;
}
} // namespace

// Init runs only here, so the filter and the game-type records are built once. Enter rebuilds the
// other popup records on every entry.
RoomBrowserScreen::RoomBrowserScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host)
{
    Init();
}

uint32_t RoomBrowserScreen::ButtonCode(const String& name)
{
    // The loop starts at 1, so the empty name at index 0 never matches; any unknown name gives
    // kNoCode.
    for (uint32_t code = 1; code < kCodeCount; ++code)
    {
        if (name == kCodeNames[code])
            return code;
    }
    return kNoCode;
}

void RoomBrowserScreen::Init()
{
    // A fresh filter is created here, and Friendly is set among the game-type records. OpenPopup
    // re-marks those records from the filter each time the popup opens.
    m_filter = MakeOwned<RoomSearchFilter>();
    m_gameTypeButtons.Clear();
    m_gameTypeButtons.PushBack(MakeRecord("frmRoomBrowserPopups.popupGametype.btnFriendly", true));
    m_gameTypeButtons.PushBack(MakeRecord("frmRoomBrowserPopups.popupGametype.btnRanked", false));
    m_state = kBrowsing;
    m_openPopup = kNoPopup;
}

UiMovie* RoomBrowserScreen::Movie()
{
    return m_menu.GetMovie();
}

void RoomBrowserScreen::SetHelp(const char* key)
{
    if (UiMovie* movie = Movie())
        SetInfoText(*movie, WidenString(String(key)));
}

void RoomBrowserScreen::Enter()
{
    std::fprintf(stderr, "menu: room browser page\n");
    m_playerAmountButtons.Clear();
    m_playerAmountButtons.PushBack(MakeRecord("frmRoomBrowserPopups.popupPlayerAmount.btnAny", true));
    m_playerAmountButtons.PushBack(MakeRecord("frmRoomBrowserPopups.popupPlayerAmount.btnTwo", false));
    m_playerAmountButtons.PushBack(MakeRecord("frmRoomBrowserPopups.popupPlayerAmount.btnThree", false));
    m_playerAmountButtons.PushBack(MakeRecord("frmRoomBrowserPopups.popupPlayerAmount.btnFour", false));
    m_characterButtons.Clear();
    // Records 0-3 are the factions and record 4 is btnAny, which alone starts set.
    for (uint32_t record = 0; record <= kAnyCharacterRecord; ++record)
        m_characterButtons.PushBack(MakeRecord(kCharacterRecords[record], record == kAnyCharacterRecord));
    m_anyMapButton = MakeRecord("frmRoomBrowserPopups.popupMap.btnAny", true);
    m_mapButtons.Clear();
    // There is one record per grid cell, and each stays unavailable until FillMapPopup enables the
    // cells for a player count.
    for (uint32_t cell = 0; cell < static_cast<uint32_t>(MapCount()); ++cell)
        m_mapButtons.PushBack(MapButton(String(kMapGrid), MapCellSuffix(cell), false, false, false));

    // The listeners connect before the movie check, so they are connected even if the page returns
    // early; Leave disconnects them.
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &RoomBrowserScreen::OnButtonRolledOver,
                        &RoomBrowserScreen::OnButtonRolledOut, &RoomBrowserScreen::OnButtonReleased);
    UiMovie* movie = Movie();
    if (movie == nullptr)
        return;
    EnterScreenFrame(*movie, String("RoomBrowser"));
    SetInfoBarButton(*movie, kInfoBarCircle, kShown);
    SetInfoBarButton(*movie, kInfoBarCross, kHidden);
    SetInfoBarButton(*movie, kInfoBarSquare, kHidden);
    SetInfoBarButton(*movie, kInfoBarTriangle, kHidden);
    SetInfoBarButton(*movie, kInfoBarStart, kShown);
    SetInfoBarButtonText(*movie, kInfoBarSquare, String("Label_Refresh"));
    SetInfoBarButtonText(*movie, kInfoBarStart, String("Button_JoinQueue"));
    movie->Invoke("popupDialogs.gotoAndStop", UiMovieValue("NoDialog"));
    ResetRoomSlotViews(*movie);
    WriteFilterTexts();
    // The map filter button starts unavailable: ChooseInPopup enables it once a player count other
    // than any is chosen, and OpenPopup opens the map popup only while it is available.
    m_mapFilterButton.SetName(String("btnMap"));
    m_mapFilterButton.MarkSet(false);
    m_mapFilterButton.SetAvailable(false);
    m_mapFilterButton.Send(*movie);
    WriteRoomCounter();
    SetInfoText(*movie, WString(u"$"));
    ShowPopupFrame("NoDialog");
    SetMapNameVisible(*movie, false);
    movie->SetVariable("lblMapInfo._visible", UiMovieValue(false));
    movie->SetVariable("lblRoomInfo._visible", UiMovieValue(false));
    // The refresh prompt has nothing to refresh: no rooms are listed.
    SetInfoBarButton(*movie, kInfoBarSquare, kHidden);
    SetInfoBarButton(*movie, kInfoBarStart, kShown);
}

void RoomBrowserScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void RoomBrowserScreen::Update()
{
    // Outside browsing, a large dialog is waiting for a button, so this method ignores the Back
    // input.
    if (m_state != kBrowsing)
        return;
    UiMovie* movie = Movie();
    if (m_openPopup != kNoPopup)
    {
        // This table is indexed by m_openPopup, like kAnyHelp, so slots 1-4 must stay in the popup
        // order: game type, player amount, map, character.
        static const char* const kLocalize[] = {"", "frmRoomBrowserPopups.popupGametype.UpdateLocalization",
                                                "frmRoomBrowserPopups.popupPlayerAmount.UpdateLocalization",
                                                "frmRoomBrowserPopups.popupMap.UpdateLocalization",
                                                "frmRoomBrowserPopups.popupCharacter.UpdateLocalization"};
        if (movie != nullptr)
            movie->Invoke(kLocalize[m_openPopup], nullptr, 0);
        // While a popup is open, Back closes only the popup and the page stays.
        if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        {
            ClosePopup();
            m_menu.PlayMenuSound(kSoundSelect);
        }
        return;
    }
    InputController& input = m_menu.GetInput();
    if (input.IsActionPressed(InputAction::Back))
        Back();
}

void RoomBrowserScreen::Back()
{
    // The switch sound is set before SwitchPage so that this page change plays it.
    m_menu.SetSwitchSound(kSoundBack);
    m_menu.SwitchPage(kPageMainMenu);
}

void RoomBrowserScreen::WriteFilterTexts()
{
    UiMovie* movie = Movie();
    if (movie == nullptr || !m_filter)
        return;
    const RoomSearchFilter& filter = *m_filter;
    // A gameType of 1 reads as ranked; every other value reads as friendly.
    movie->SetVariable("btnGameType.txt.text",
                       UiMovieValue(filter.gameType == 1 ? "Button_Ranked" : "Button_Friendly"));
    // An amount outside 0-3 shows the any-amount text, so the table index stays in range.
    const int32_t amount = filter.playerAmount >= 0 && filter.playerAmount <= 3 ? filter.playerAmount : 0;
    movie->SetVariable("btnPlayerAmount.txt.text", UiMovieValue(kPlayerAmountTexts[amount]));
    const String map =
        filter.map < 0 ? String("Button_AnyMap") : ShortMapLabel(filter.playerAmount, filter.map);
    movie->SetVariable("btnMap.txt.text", UiMovieValue(map));
    // The faction label uses kFactionLabels order, so faction 2 shows Label_Pirates; -1 or any
    // value outside 0-3 shows any character.
    const char* faction =
        filter.faction >= 0 && filter.faction <= 3 ? kFactionLabels[filter.faction] : "Button_AnyCharacter";
    movie->SetVariable("btnCharacter.txt.text", UiMovieValue(faction));
}

void RoomBrowserScreen::WriteRoomCounter()
{
    if (UiMovie* movie = Movie())
    {
        // The counter is 1-based: index 0 of 3 rooms reads 1 of 3, and with no rooms both numbers
        // are 0.
        const uint32_t shown = m_roomCount != 0 ? m_roomIndex + 1 : 0;
        Format counter(String("${0} / {1}"));
        counter << shown << m_roomCount;
        movie->SetVariable("txtRoomNumber.text", UiMovieValue(counter.CStr()));
    }
}

void RoomBrowserScreen::ShowPopupFrame(const char* label)
{
    if (UiMovie* movie = Movie())
        movie->Invoke("frmRoomBrowserPopups.gotoAndStop", UiMovieValue(label));
}

void RoomBrowserScreen::ClosePopup()
{
    m_openPopup = kNoPopup;
    ShowPopupFrame("NoDialog");
    // This resets the help text the same way OnButtonRolledOut does.
    SetHelp("$");
}

void RoomBrowserScreen::OpenPopup(uint32_t code)
{
    UiMovie* movie = Movie();
    if (movie == nullptr)
        return;
    switch (code)
    {
    case kGameType:
        m_openPopup = kGameTypePopup;
        ShowPopupFrame("GametypeDialog");
        for (size_t at = 0; at < m_gameTypeButtons.Size(); ++at)
            m_gameTypeButtons[at].SetChosen(static_cast<int32_t>(at) == m_filter->gameType);
        // A gameType of 1 sets Ranked (record 1); any other value sets Friendly (record 0).
        ShowOnlySet(*movie, m_gameTypeButtons, static_cast<size_t>(m_filter->gameType == 1 ? 1 : 0));
        break;
    case kPlayerAmount:
        m_openPopup = kPlayerAmountPopup;
        ShowPopupFrame("PlayerAmountDialog");
        // The amount is used directly as the record index, so 2 sets btnThree.
        ShowOnlySet(*movie, m_playerAmountButtons, static_cast<size_t>(m_filter->playerAmount));
        break;
    case kCharacter:
        m_openPopup = kCharacterPopup;
        ShowPopupFrame("CharacterDialog");
        // A negative faction sets btnAny (record 4); otherwise the faction value picks its record.
        ShowOnlySet(*movie, m_characterButtons,
                    m_filter->faction < 0 ? kAnyCharacterRecord : static_cast<size_t>(m_filter->faction));
        break;
    case kMap:
        // Only with a player count chosen: the maps differ by size.
        if (m_mapFilterButton.IsAvailable())
            OpenMapPopup();
        break;
    default:
        break;
    }
}

void RoomBrowserScreen::OpenMapPopup()
{
    // The frame is shown first, then the cells are filled, then the chosen map is marked, so the
    // marks land on the freshly reset cells. Unlike the other popups, this one plays the select
    // sound on opening.
    m_openPopup = kMapPopup;
    ShowPopupFrame("MapDialog");
    FillMapPopup();
    // With no map chosen, kAnyMapIndex matches no cell, so only btnAny is set.
    ShowChosenMap(m_filter->map < 0 ? kAnyMapIndex : static_cast<uint32_t>(m_filter->map));
    WriteFilterTexts();
    m_menu.PlayMenuSound(kSoundSelect);
}

void RoomBrowserScreen::FillMapPopup()
{
    UiMovie* movie = Movie();
    if (movie == nullptr)
        return;
    ShowMapCountFrame(*movie, static_cast<uint32_t>(PlayerCountOfAmount(m_filter->playerAmount)),
                      String(kMapGrid));
    // Every cell is cleared first, so cells left over from a previous player count become
    // unavailable.
    for (MapButton& cell : m_mapButtons)
    {
        cell.SetAvailable(false);
        cell.SetFinished(false);
        cell.SetSelected(false);
        cell.Send(*movie);
    }
    for (const int32_t level : ListMapsForPlayerCount(m_filter->playerAmount))
    {
        // Taking the level modulo MapCount() gives the cell within its block, so level
        // MapCount()+3 fills cell 3.
        MapButton& cell = m_mapButtons[static_cast<size_t>(level % MapCount())];
        cell.SetAvailable(true);
        cell.Send(*movie);
        SetMapCell(*movie, static_cast<uint32_t>(level), true, String(kMapGrid));
    }
}

void RoomBrowserScreen::ShowChosenMap(uint32_t index)
{
    UiMovie* movie = Movie();
    if (movie == nullptr)
        return;
    // Index 12 sets only btnAny, while 0-11 sets the matching cell and unsets btnAny.
    m_anyMapButton.MarkSet(index == kAnyMapIndex);
    m_anyMapButton.Send(*movie);
    for (size_t cell = 0; cell < m_mapButtons.Size(); ++cell)
    {
        m_mapButtons[cell].SetSelected(cell == index);
        m_mapButtons[cell].Send(*movie);
    }
}

void RoomBrowserScreen::OnButtonReleased(const String& name)
{
    // The popups' backdrop closes whichever popup is open.
    if (name == kPopups)
    {
        ClosePopup();
        m_menu.PlayMenuSound(kSoundSelect);
        return;
    }
    // In either dialog state, every button except the dialog's own is swallowed here.
    if (m_state == kConfirmQueueRestart)
    {
        if (name == "btnRight")
            StartQueue();
        else if (name == "btnLeft")
        {
            m_menu.HideLargeDialog();
            m_state = kBrowsing;
        }
        return;
    }
    if (m_state == kOnlineUnavailable)
    {
        if (name == "btnRight")
        {
            m_menu.HideLargeDialog();
            m_state = kBrowsing;
        }
        return;
    }
    const uint32_t code = ButtonCode(name);
    if (m_openPopup != kNoPopup)
    {
        ChooseInPopup(code);
        return;
    }
    switch (code)
    {
    case kPreviousRoom:
        // The room index stays within 0 to m_roomCount-1; with no rooms it stays at 0.
        if (m_roomIndex > 0)
            --m_roomIndex;
        break;
    case kNextRoom:
        if (m_roomIndex + 1 < m_roomCount)
            ++m_roomIndex;
        break;
    case kGameType:
    case kPlayerAmount:
    case kCharacter:
    case kMap:
        OpenPopup(code);
        break;
    case kCircle:
        Back();
        break;
    case kStart:
        JoinQueue();
        break;
    default:
        break;
    }
}

void RoomBrowserScreen::ChooseInPopup(uint32_t code)
{
    switch (m_openPopup)
    {
    case kGameTypePopup:
        // Anything but the two choices leaves the popup open.
        if (code == kFriendly || code == kRanked)
            ApplyChoice(m_filter->gameType, code == kRanked ? 1 : 0);
        break;
    case kPlayerAmountPopup:
    {
        // Any other code keeps the current amount, and the ApplyChoice below still closes the
        // popup. So unlike the game-type popup, this popup closes on any button.
        int32_t amount = m_filter->playerAmount;
        if (code == kAny)
            amount = 0;
        else if (code >= kTwo && code <= kFour)
            amount = static_cast<int32_t>(code - kTwo) + 1;
        if (amount != m_filter->playerAmount)
        {
            // The maps differ by size: a new size forgets the chosen map.
            m_mapFilterButton.SetAvailable(amount != 0);
            if (UiMovie* movie = Movie())
                m_mapFilterButton.Send(*movie);
            // The map reset happens without sound or text refresh of its own; the ApplyChoice
            // below then writes the texts, since the amount changed.
            m_filter->map = -1;
        }
        ApplyChoice(m_filter->playerAmount, amount);
        break;
    }
    case kCharacterPopup:
    {
        int32_t faction = m_filter->faction;
        if (code == kAny)
            faction = -1;
        else if (code >= kCharacter1 && code <= kCharacter4)
            faction = kCharacterFactions[code - kCharacter1];
        ApplyChoice(m_filter->faction, faction);
        break;
    }
    case kMapPopup:
        if (code == kAny)
            ApplyChoice(m_filter->map, -1);
        else if (code >= kFirstMap && code <= kLastMap)
        {
            // The cell is the code minus 17, so map12 (21) is cell 4. An unavailable cell plays
            // the cannot sound and keeps the popup open.
            const uint32_t cell = code - kFirstMap;
            if (m_mapButtons[cell].IsAvailable())
                ApplyChoice(m_filter->map, static_cast<int32_t>(cell));
            else
                m_menu.PlayMenuSound(kSoundCannot);
        }
        // Other buttons (the info bar's among them) leave the popup open.
        break;
    default:
        break;
    }
}

void RoomBrowserScreen::ApplyChoice(int32_t& field, int32_t value)
{
    // Only a changed value rewrites the texts and plays the set-option sound. Choosing the current
    // value just closes the popup.
    if (field != value)
    {
        field = value;
        WriteFilterTexts();
        m_menu.PlayMenuSound(kSoundSetOption);
    }
    ClosePopup();
}

void RoomBrowserScreen::JoinQueue()
{
    GameRoomSession* session = m_host.GetGameRoomSession();
    // With a session already active, the player is asked first; btnRight on that question then
    // calls StartQueue.
    if (session != nullptr && session->IsActive())
    {
        m_menu.ShowLargeDialog(kDialogTwoButtons, "Label_CancelQueueConfirmationQuestion");
        m_state = kConfirmQueueRestart;
        m_menu.PlayMenuSound(kSoundSelect);
        return;
    }
    StartQueue();
}

void RoomBrowserScreen::StartQueue()
{
    GameRoomSession* session = m_host.GetGameRoomSession();
    // With no session or no filter, the kOnlineUnavailable dialog appears, and only its btnRight
    // returns to browsing.
    if (session == nullptr || !m_filter)
    {
        // Without online play there is no queue to join: say so and stay.
        m_menu.ShowLargeDialog(kDialogContinue, "Desc_OnlinePlayer");
        m_state = kOnlineUnavailable;
        return;
    }
    std::fprintf(stderr, "menu: queueing (game type %d, amount %d, map %d, faction %d)\n", m_filter->gameType,
                 m_filter->playerAmount, m_filter->map, m_filter->faction);
    // The session leaves any queue or room first and starts with this filter.
    session->SetFilter(*m_filter);
    // The filter is released after being handed over. m_filter is null from here until Init
    // creates a new one.
    m_filter.Reset();
    // This also hides the confirmation question when the queue starts from it.
    m_menu.HideLargeDialog();
    m_state = kBrowsing;
    m_menu.SwitchPage(kPageMainMenu);
}

void RoomBrowserScreen::OnButtonRolledOver(const String& name)
{
    const uint32_t code = ButtonCode(name);
    if (code == kNoCode)
        return;
    if (code == kAny)
    {
        // The btnAny help depends on the open popup: the game-type popup and no popup have none,
        // so the help text stays as it is.
        static const char* const kAnyHelp[] = {nullptr, nullptr, "Desc_AnyPlayerAmount", "Desc_AnyMap",
                                               "Desc_AnyCharacter"};
        if (kAnyHelp[m_openPopup] != nullptr)
            SetHelp(kAnyHelp[m_openPopup]);
        return;
    }
    if (code >= kFirstMap && code <= kLastMap)
    {
        // A map cell shows its level's help only in the map popup with a player count chosen;
        // otherwise the help is left unchanged.
        if (m_openPopup == kMapPopup && m_filter && m_filter->playerAmount != 0)
        {
            if (UiMovie* movie = Movie())
                SetInfoText(*movie, MapHelpText(code));
        }
        return;
    }
    SetHelp(kHelpKeys[code]);
}

WString RoomBrowserScreen::MapHelpText(uint32_t code)
{
    GameRoomHost* room = m_host.GetGameRoomHost();
    // Without a game room host, the help falls back to the same text the rolled-out state shows.
    if (room == nullptr)
        return WString(u"$");
    // This uses the same block arithmetic as ShortMapLabel: the cell is the code minus 17, offset
    // by the block for the filter's player count.
    const int32_t level = (PlayerCountOfAmount(m_filter->playerAmount) - 2) * MapCount() +
                          static_cast<int32_t>(code - kFirstMap);
    return room->GetMapHelpText(level);
}

void RoomBrowserScreen::OnButtonRolledOut(const String&)
{
    SetHelp("$");
}
