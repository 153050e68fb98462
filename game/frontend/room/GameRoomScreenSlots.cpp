/*
 * Builds and drives each seat's popup buttons and applies what is chosen in them to the room. Each
 * seat has three button lists: player type (4), computer level (3) and character (4), plus 12 map
 * cells shared by the page. Two separate marks are kept on each button: the highlight set through
 * SetChosen and the chosen mark set through MarkSet. Opening a popup sets m_openMenu and both
 * marks. OnMenuOption routes a choice: type 0 leads to the character popup, type 1 to the level
 * popup and then the character popup, type 2 to an online seat, and type 3 to a closed seat.
 * ChooseCharacter either fills the seat itself (host) or asks the host (guest). CloseSlotMenu ends
 * every popup and may leave the online room.
 */
#include "game/frontend/GameRoomScreen.h"

#include "Core/Format.h"
#include "game/audio/UiSounds.h"
#include "game/frontend/GameRoomButtons.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/MapSelectorTexts.h"
#include "game/frontend/RoomSlotViews.h"
#include "game/frontend/room/GameRoomConstants.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/OnlineService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"

using namespace GameRoomConstants;

// GameRoomScreen's seats: each seat's popups (player type, computer level,
// character) and what choosing in them does to the seat.

namespace
{
String SlotMenuPath(const char* menu, uint32_t slot, const char* option)
{
    // Seats count from 1 in the path. For example, seat 0 with menu "setCPUPlayer" gives
    // "frmPlayerSlots.playerSlot1.setCPUPlayer." followed by the option.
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
        // A new list starts with its first button highlighted and none marked.
        button.SetChosen(i == 0);
        buttons.PushBack(button);
    }
}

// The pointer's highlight on the button at index alone (none past the end).
void ChooseOnly(Vector<ButtonState>& buttons, uint32_t index)
{
    for (uint32_t i = 0; i < buttons.Size(); ++i)
        buttons[i].SetChosen(i == index);
}

// The chosen mark on the button at index alone (none past the end).
void SetOnly(Vector<ButtonState>& buttons, uint32_t index)
{
    for (uint32_t i = 0; i < buttons.Size(); ++i)
        buttons[i].MarkSet(i == index);
}
} // namespace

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

void GameRoomScreen::OnMenuOption(const String& name)
{
    // All popups act on the focused seat, read once here.
    const uint32_t slot = m_focusedSlot;
    switch (m_openMenu)
    {
    case kCharacterMenu:
    {
        const int32_t character = CharacterOfButton(name);
        // Ignored while a guest waits for the host's answer on an earlier character.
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
        // An unavailable type still moves the highlight, but is neither marked nor sounded.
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
            // Closing clears and kicks any online member, then republishes if online.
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
        // A level choice is marked and remembered, then the character popup follows.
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
    // The popup index passed here is 2 for player type, 3 for level, 1 for character and 0 for
    // none.
    SetPlayerSlotMenus(Movie(), slot, 2);
    SetPlayerSlotTypeVisible(Movie(), slot, false);
    buttons[2].SetAvailable(true);
    // A ranked room (gameType 1) offers only the online and close options. Online is always
    // offered.
    const bool ranked = m_settings->gameType == 1;
    buttons[0].SetAvailable(!ranked);
    buttons[1].SetAvailable(!ranked);
    const RoomSlot& room = SlotAt(slot);
    // A used seat shows its current type both highlighted and marked. An empty seat highlights the
    // first option, marks none, and cannot be closed.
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
    ChooseOnly(buttons, type);
    // With no type, every highlight is cleared locally but the buttons are not sent. The help line
    // gets a no-label key.
    if (type != kPlayerTypeNone)
        SendButtons(buttons);
    SetHelp(type < 4 ? kPlayerTypeHelp[type] : "$NO_LABEL!");
}

void GameRoomScreen::SelectPlayerType(uint32_t slot, uint32_t type)
{
    Vector<ButtonState>& buttons = m_playerTypeButtons[slot];
    SetOnly(buttons, type);
    // The last real type choice is kept. Character help and ChooseCharacter read it.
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
    // The level is the offset from the beginner type. For example, beginner + 2 gives level 2. A
    // non-computer seat highlights level 0 but marks none.
    const uint32_t level = computer ? static_cast<uint32_t>(room.type - kSlotComputerBeginner) : 0;
    SetPlayerSlotMenus(Movie(), slot, 3);
    HighlightCpuLevel(slot, level);
    SelectCpuLevel(slot, computer ? level : kCpuLevelNone);
}

void GameRoomScreen::HighlightCpuLevel(uint32_t slot, uint32_t level)
{
    m_highlightedCpuLevel = level;
    Vector<ButtonState>& buttons = m_cpuButtons[slot];
    ChooseOnly(buttons, level);
    if (level != kCpuLevelNone)
        SendButtons(buttons);
    SetHelp(level < 3 ? kCpuHelp[level] : "$NO_LABEL!");
}

void GameRoomScreen::SelectCpuLevel(uint32_t slot, uint32_t level)
{
    Vector<ButtonState>& buttons = m_cpuButtons[slot];
    SetOnly(buttons, level);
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
    // Only an occupied seat with a character can be shown as having none.
    RefreshCharacterButtons(slot, changingType && room.occupied && room.member.character != 0);
}

void GameRoomScreen::RefreshCharacterButtons(uint32_t slot, bool asIfNoCharacter)
{
    Vector<ButtonState>& buttons = m_characterButtons[slot];
    // Everything is disabled first. Then each entry of the free list from index 1 on enables
    // button entry - 1. Entry 0 is never used, here or for the default highlight below.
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
        // The seat's own character is enabled explicitly so the seat can keep it.
        buttons[static_cast<size_t>(held - 1)].SetAvailable(true);
        HighlightCharacter(slot, held);
    }
    else
    {
        // With no character, the first offered free one is highlighted, or none if the list has at
        // most one entry.
        HighlightCharacter(slot, free.Size() > 1 ? free[1] : 0);
    }
    // The chosen mark shows only a held character that is not being offered as if absent.
    SelectCharacterButton(slot, held != 0 && !asIfNoCharacter ? held : 0);
}

void GameRoomScreen::HighlightCharacter(uint32_t slot, int32_t character)
{
    m_highlightedCharacter = character;
    Vector<ButtonState>& buttons = m_characterButtons[slot];
    for (size_t i = 0; i < buttons.Size(); ++i)
        buttons[i].SetChosen(static_cast<int32_t>(i) + 1 == character);
    SendButtons(buttons);
    // No help key outside characters 1 to 4.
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
    // A host edits the focused seat, a guest only its own.
    const uint32_t slot = m_isHost ? m_focusedSlot : m_localSlot;
    if (!IsCharacterAvailable(slot, character))
    {
        PlayMenuSound(kSoundCannot);
        return;
    }
    RoomSlot& room = SlotAt(slot);
    RoomMember* local = LocalMember();
    // A guest never writes the seat itself. The request goes to the host.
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
    // An empty seat is filled with a new member carrying the local user id.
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
            // Levels outside 0..2 fall back to beginner. For example, a level of 5 gives
            // kSlotComputerBeginner.
            room.type =
                kSlotComputerBeginner + static_cast<int32_t>(m_chosenCpuLevel < 3 ? m_chosenCpuLevel : 0);
        }
        AfterSlotAdded();
    }
    else if (slot != m_localSlot)
    {
        // An occupied other seat takes the chosen type: 0 makes it local under the local name, 1 a
        // computer. Other types keep the seat's type and name.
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
    // Every host path ends here: the character is written, then published, redrawn, sounded and
    // the popup closed.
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
    // Picking the held character sends nothing and just closes the popup.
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
    // The sound plays on both paths, before any answer.
    PlayReadySound(character);
}

void GameRoomScreen::CloseSlotMenu(uint32_t slot)
{
    UpdateRoomSlotView(Movie(), SlotAt(slot), m_isHost, m_localSlot, *m_settings);
    m_openMenu = kNoMenu;
    // Closing any seat popup checks whether the host still needs the online room.
    LeaveRoomWithoutOnlineSlots();
}

void GameRoomScreen::ClearSlot(uint32_t slot)
{
    RoomSlot& room = SlotAt(slot);
    // Only an online seat with a member has someone to kick.
    if (room.IsOnline() && room.occupied)
        Online().KickMember(room.member.userId);
    room.ClearMember();
    room.type = kSlotClosed;
    UpdateRoomSlotView(Movie(), room, m_isHost, m_localSlot, *m_settings);
    UpdateInvitePrompt();
    UpdateMapGrid();
    RoomMember* local = LocalMember();
    // Any change of seats cancels the local ready.
    if (local != nullptr && local->ready)
        SetLocalReady(false);
}

// Shared tail for a seat that turned used: the prompt and map grid follow the new count, and ready
// is dropped.
void GameRoomScreen::AfterSlotAdded()
{
    UpdateInvitePrompt();
    UpdateMapGrid();
    RoomMember* local = LocalMember();
    if (local != nullptr && local->ready)
        SetLocalReady(false);
}

void GameRoomScreen::OpenOwnCharacterMenu()
{
    OpenCharacterMenu(true);
}

void GameRoomScreen::CloseOwnMenu()
{
    // Popup index 0 hides the local seat's popups.
    m_openMenu = kNoMenu;
    SetPlayerSlotMenus(Movie(), m_localSlot, 0);
}

void GameRoomScreen::RefreshCharacterAvailability(uint32_t slot)
{
    Vector<ButtonState>& buttons = m_characterButtons[slot];
    for (size_t i = 0; i < buttons.Size(); ++i)
    {
        const int32_t character = static_cast<int32_t>(i) + 1;
        // A character is disabled when any other seat, found by its index, holds it. Unlike
        // RefreshCharacterButtons this ignores the free list and leaves highlight and marks
        // untouched.
        bool held = false;
        for (const RoomSlot& other : m_settings->slots)
            held = held || (other.index != static_cast<int32_t>(slot) && other.occupied &&
                            other.member.character == character);
        buttons[i].SetAvailable(!held);
    }
    SendButtons(buttons);
}
