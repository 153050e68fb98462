/*
 * Draws the game room's seat clips and its countdown line through the movie. A reset blanks a seat
 * entirely. An update draws a seat from the room settings: first its member or its empty state,
 * then its player type and the title that type calls for, so a type's title replaces the member's
 * own. Countdown text goes out with a "$" prefix, and ShowCountdown picks the singular or the
 * counted localized label before writing it.
 */
#include "game/frontend/RoomSlotViews.h"

#include "Core/Format.h"
#include "game/frontend/GameRoomHost.h"
#include "game/match/turns/RoomSettings.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"

namespace
{
// Character displays besides the characters 0-4.
constexpr uint32_t kNoPlayerTypeSet = 5;
constexpr uint32_t kWaitingForOnlinePlayer = 6;

const char* const kFriendTitles[] = {"Title_Friend1", "Title_Friend2", "Title_Friend3"};
const char* const kCpuTitles[] = {"Button_Beginner", "Button_Skilled", "Button_Expert"};

const char* FriendTitleLabel(uint32_t slot)
{
    // Slots 1-3 take titles 1-3 through index slot - 1, and slot 0 is mapped as if it were slot 1,
    // so slot 0 can never read before the array.
    return kFriendTitles[(slot == 0 ? 1 : slot) - 1];
}
} // namespace

void ResetRoomSlotView(UiMovie& movie, uint32_t slot)
{
    // Clip names count from 1, so slot 0 resolves to
    // "frmPlayerSlots.playerSlot1.highlight.gotoAndStop".
    Format format("frmPlayerSlots.playerSlot{0}.highlight.gotoAndStop");
    format << slot + 1;
    movie.Invoke(format.CStr(), UiMovieValue("NotHighlighted"));
    SetPlayerSlotMenus(movie, slot, 0);
    CharacterFrameLabel(movie, slot, kNoPlayerTypeSet);
    SetPlayerSlotWaiting(movie, slot, false);
    SetRoomSlotReadyVisible(movie, slot, false, false);
    SetPlayerSlotName(movie, slot, WString());
    SetPlayerSlotTypeVisible(movie, slot, false);
    SetPlayerSlotTitleVisible(movie, slot, false);
}

void ResetRoomSlotViews(UiMovie& movie)
{
    for (uint32_t slot = 0; slot < RoomSettings::kSlotCount; ++slot)
        ResetRoomSlotView(movie, slot);
}

void UpdateRoomSlotView(UiMovie& movie, const RoomSlot& slot, bool hostView, uint32_t localSlot,
                        const RoomSettings& room)
{
    // An index outside the room's slots is drawn into seat 0 instead of reaching past the seat
    // clips.
    const uint32_t i =
        static_cast<uint32_t>(slot.index) < RoomSettings::kSlotCount ? static_cast<uint32_t>(slot.index) : 0;
    SetPlayerSlotMenus(movie, i, 0);
    if (slot.occupied)
    {
        SetRoomSlotReadyVisible(movie, i, slot.member.ready, true);
        CharacterFrameLabel(movie, i, static_cast<uint32_t>(slot.member.character));
        SetPlayerSlotName(movie, i, slot.member.name);
        // The member's own title shown here can be replaced below, because local friend seats and
        // computer seats write their own title text after it.
        SetPlayerSlotTitleVisible(movie, i, slot.member.HasTitle());
        if (slot.member.HasTitle())
            SetPlayerSlotTitleById(movie, i, static_cast<uint32_t>(slot.member.title));
    }
    else
    {
        CharacterFrameLabel(movie, i, slot.IsOnline() ? kWaitingForOnlinePlayer : kNoPlayerTypeSet);
        SetPlayerSlotName(movie, i, WString());
        SetRoomSlotReadyVisible(movie, i, false, true);
        SetPlayerSlotTitleVisible(movie, i, false);
    }
    SetPlayerSlotTypeVisible(movie, i, true);
    // True when a seat other than slot 0 holds a member whose user id equals that of the member in
    // slot 0.
    const bool sameMachineAsHost = i != 0 && slot.occupied && room.slots[0].occupied &&
                                   slot.member.userId == room.slots[0].member.userId;
    switch (slot.type)
    {
    case kSlotClosed:
        SetPlayerSlotTypeVisible(movie, i, false);
        break;
    case kSlotLocal:
        PlayerTypeFrameLabel(movie, i, hostView ? 0 : 2);
        // The friend title appears on a local seat that the host sees and that is not the host's
        // own seat, or, when a joined member is looking, on a seat that shares the host's user id.
        if ((hostView && i != localSlot) || (!hostView && sameMachineAsHost))
        {
            SetPlayerSlotTitleVisible(movie, i, true);
            SetPlayerSlotTitle(movie, i, String(FriendTitleLabel(i)));
        }
        break;
    case kSlotComputerBeginner:
    case kSlotComputerSkilled:
    case kSlotComputerExpert:
        PlayerTypeFrameLabel(movie, i, 1);
        SetPlayerSlotTitleVisible(movie, i, true);
        // The CPU titles are indexed by distance from kSlotComputerBeginner, so the three computer
        // types must stay consecutive in that order.
        SetPlayerSlotTitle(movie, i, String(kCpuTitles[slot.type - kSlotComputerBeginner]));
        break;
    case kSlotOpenOnline:
        // An open online seat shows frame 0 only to the joined member whose own seat it is;
        // everyone else sees frame 2.
        PlayerTypeFrameLabel(movie, i, !hostView && i == localSlot ? 0 : 2);
        break;
    default:
        PlayerTypeFrameLabel(movie, i, 3);
        break;
    }
}

void UpdateRoomSlotViews(UiMovie& movie, const RoomSettings& room, bool hostView, uint32_t localSlot)
{
    for (const RoomSlot& slot : room.slots)
        UpdateRoomSlotView(movie, slot, hostView, localSlot, room);
}

void SetCountdownText(UiMovie& movie, const WString& text)
{
    // The "$" prefix always leads. ClearCountdownText writes the bare prefix, which is the same as
    // passing empty text here.
    WString shown(u"$");
    shown.Append(text.CStr());
    movie.SetVariable("txtCountdown.text", UiMovieValue(shown));
}

void ClearCountdownText(UiMovie& movie)
{
    movie.SetVariable("txtCountdown.text", UiMovieValue(WString(u"$")));
}

void ShowCountdown(UiMovie& movie, GameRoomHost& host, uint32_t seconds)
{
    if (seconds == 1)
    {
        SetCountdownText(movie,
                         host.GetLocalizedText(String("Label_GameStartingIn1Second"), NoTextReplacements()));
        return;
    }
    // For example, 5 seconds: Format yields "5", which is widened into the Label_Number
    // replacement of the plural label. A value of 0 also takes the plural label.
    Format number("{0}");
    number << seconds;
    TextReplacements replacements;
    replacements.PushBack(TextReplacement(String("Label_Number"), WidenString(String(number.CStr()))));
    SetCountdownText(movie, host.GetLocalizedText(String("Label_GameStartingInXSeconds"), replacements));
}
