/*
 * Turns the name of the button under the pointer into a help key and shows it on the help line.
 * Map cells, time buttons and the back button are handled first, before any popup check. Every
 * other button depends on which seat popup is open, whether this machine hosts, and the local
 * member's ready flag. Rolling off any button sets the line back to one fixed key.
 */
#include "game/frontend/GameRoomScreen.h"

#include "game/frontend/GameRoomButtons.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/room/GameRoomConstants.h"
#include "game/ui/ScreenWidgets.h"

using namespace GameRoomConstants;

// GameRoomScreen's help line: the text each button shows while the pointer is
// over it.

void GameRoomScreen::OnButtonRolledOver(const String& name)
{
    // No help while a dialog or another state holds the page, or before any room settings exist.
    if (m_state != kNormal || !m_settings)
        return;
    const uint32_t id = GameRoomButtonId(name);
    if (id >= kRoomButtonFirstMap && id <= kRoomButtonLastMap)
    {
        const uint32_t cell = id - kRoomButtonFirstMap;
        const int32_t used = static_cast<int32_t>(m_settings->CountUsedSlots());
        // Each seat count from two up has its own run of 12 map texts. With fewer than two used
        // seats there is no text. For example, cell 5 with 3 used seats asks for text 5 + 12 * 1 =
        // 17.
        if (used < 2)
            return;
        SetInfoText(Movie(), m_host.GetMapHelpText(static_cast<int32_t>(cell) + 12 * (used - 2)));
        return;
    }
    if (id >= kRoomButtonTime60 && id <= kRoomButtonTimeUnlimited)
    {
        static const char* const kHelp[] = {"Desc_Time60", "Desc_Time90", "Desc_TimeUnlimited"};
        // Time help only shows once no public seat is open.
        if (HasNoOpenPublicSlot())
            SetHelp(kHelp[id - kRoomButtonTime60]);
        return;
    }
    if (name == "btnCircle")
    {
        SetHelp("Desc_Back");
        return;
    }
    // Null when the local seat is empty, which makes ready count as false.
    const RoomMember* local =
        m_settings->slots[m_localSlot].occupied ? &m_settings->slots[m_localSlot].member : nullptr;
    const bool ready = local != nullptr && local->ready;
    switch (m_openMenu)
    {
    case kNoMenu:
        if (name == "btnStart")
        {
            // A guest toggles ready. A host with an open public seat joins the queue instead of
            // starting.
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
            // Button offset from the first seat button is the seat index.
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
            // Player type 1 is the one that opens the computer-level popup. For example, character
            // 2 with that type gives "Desc_PlayAgainst" followed by kCharacterNames[1].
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
        // Names that match no option give a type outside 0..3 and leave the line unchanged.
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
    // Whatever button is left, the text of the last rollover is replaced by the same key.
    SetHelp("$");
}
