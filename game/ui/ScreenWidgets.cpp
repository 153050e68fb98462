/*
 * Free functions that drive named clips of a front-end UI movie. Each builds a path string and
 * either calls Invoke (mostly gotoAndStop with a frame label) or sets a variable such as text or
 * _visible. Small helpers build the paths: SlotPath turns a 0-based slot into the movie's 1-based
 * number, InfoBarPath puts in a controller button's name, and WithSuffix adds the layout suffix.
 * The functions keep no state of their own. Labels come from small tables, and an index past a
 * table usually sends an empty movie value or changes nothing. The map functions read names from
 * the loaded levels table.
 */
#include "game/ui/ScreenWidgets.h"

#include "Core/Format.h"
#include "game/audio/UiSounds.h"
#include "game/match/rules/LevelMapProperties.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/LevelsInfo.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/match/rules/ScoreBoardTitleProperties.h"
#include "game/match/turns/RoomSettings.h"
#include "game/ui/UiMovie.h"

namespace
{
// The trailing dot lets ShowLargeCustomDialog append member names directly.
const char* const kLargeDialog = "frmLargeCustomDialog.";

// "{0}" of pattern filled with the slot's number in the movie (1 to 4).
String SlotPath(const char* pattern, uint32_t slot)
{
    // Slot 0 in "...playerSlot{0}..." gives "...playerSlot1...".
    Format format(pattern);
    format << slot + 1;
    return String(format.CStr());
}

String PathOf(Format& format)
{
    return String(format.CStr());
}

void GotoAndStop(UiMovie& movie, const String& clip, const UiMovieValue& label)
{
    // For example, "frmMap" becomes "frmMap.gotoAndStop".
    String path(clip);
    path.Append(".gotoAndStop");
    movie.Invoke(path.CStr(), label);
}

// The map name of a level of the levels table; empty past the table or
// before the tables are loaded.
String LevelMapName(uint32_t level)
{
    // The loaded check comes before GetLevelsInfo is read.
    if (LevelsInfo::GetLoaded() == nullptr)
        return String();
    const Vector<LevelMapProperties*>& levels = GetLevelsInfo();
    if (level >= levels.Size() || levels[level] == nullptr)
        return String();
    // The name is returned as stored; callers upper-case it when they use it as a frame label.
    return levels[level]->GetName();
}

String WithSuffix(const char* label, const UiMovie& movie)
{
    String text(label);
    // For example, "ScreenTitle" on a widescreen movie becomes "ScreenTitle169".
    text.Append(LayoutSuffix(movie));
    return text;
}

String InfoBarPath(const char* pattern, uint32_t button)
{
    Format format(pattern);
    // Button 1 puts in "Cross". A button past 4 puts in an empty name, giving a path such as
    // "frmInfoBar.btn.txt.text".
    format << GetInfoBarButtonName(button);
    return PathOf(format);
}
} // namespace

const char* LayoutSuffix(const UiMovie& movie)
{
    // The user data is read as a pointer to a 32-bit flag; only a non-null pointer to a nonzero
    // value selects "169".
    const auto* flag = static_cast<const int32_t*>(movie.GetUserData());
    return flag != nullptr && *flag != 0 ? "169" : "43";
}

bool IsWidescreen(uint32_t width, uint32_t height)
{
    // In integers: width / height > 1.4 exactly, without rounding.
    return static_cast<uint64_t>(width) * 5 > static_cast<uint64_t>(height) * 7;
}

void EnterScreenFrame(UiMovie& movie, const String& label)
{
    movie.Invoke("_root.gotoAndStop", UiMovieValue(label));
    UiMovieValue present;
    // The value read is unused; the read only tests whether this frame has a title text, so
    // screens without a title clip are left alone.
    if (movie.GetVariable("screenTitle.txt.text", present))
        movie.Invoke("screenTitle.gotoAndStop", UiMovieValue(WithSuffix("ScreenTitle", movie)));
}

const char* GetInfoBarButtonName(uint32_t button)
{
    static const char* const kNames[] = {"Circle", "Cross", "Square", "Triangle", "Start"};
    return button < 5 ? kNames[button] : "";
}

void SetInfoBarButtonText(UiMovie& movie, uint32_t button, const String& label)
{
    movie.SetVariable(InfoBarPath("frmInfoBar.btn{0}.txt.text", button).CStr(), UiMovieValue(label));
}

void SetInfoBarButton(UiMovie& movie, uint32_t button, uint32_t state)
{
    if (state == 1)
    {
        // The button first goes to its "Available" frame, then the button and its text are both
        // shown.
        movie.Invoke(InfoBarPath("frmInfoBar.btn{0}.gotoAndStop", button).CStr(), UiMovieValue("Available"));
        SetInfoBarButtonVisible(movie, button, true);
    }
    else if (state == 0 || state == 2)
        SetInfoBarButtonVisible(movie, button, false);
}

void SetInfoBarButtonVisible(UiMovie& movie, uint32_t button, bool visible)
{
    // The button clip and its text clip are always shown or hidden together.
    movie.SetVariable(InfoBarPath("frmInfoBar.btn{0}._visible", button).CStr(), UiMovieValue(visible));
    movie.SetVariable(InfoBarPath("frmInfoBar.txt{0}._visible", button).CStr(), UiMovieValue(visible));
}

void SetAllInfoBarButtonsVisible(UiMovie& movie, bool visible)
{
    for (uint32_t button = 0; button < 5; ++button)
        SetInfoBarButtonVisible(movie, button, visible);
}

void SetInfoText(UiMovie& movie, const WString& text)
{
    movie.SetVariable("frmInfoBar.txtInfoText.text", UiMovieValue(text));
}

void SetInfoBarLayout(UiMovie& movie, bool multiLine)
{
    UiMovieValue present;
    // This uses the same presence test as EnterScreenFrame. For example, a multi-line bar in 4:3
    // goes to "MultiLine43".
    if (movie.GetVariable("frmInfoBar.txtInfoText.text", present))
        movie.Invoke("frmInfoBar.gotoAndStop",
                     UiMovieValue(WithSuffix(multiLine ? "MultiLine" : "SingleLine", movie)));
}

void SetGameTypeText(UiMovie& movie, const RoomSettings& room)
{
    // Game type 0 gives "Button_Friendly" and 1 gives "Button_Ranked". Any other type gives just
    // "Button_".
    const char* word = room.gameType == 0 ? "Friendly" : room.gameType == 1 ? "Ranked" : "";
    Format format("Button_{0}");
    format << word;
    movie.SetVariable("txtGameType.text", UiMovieValue(PathOf(format)));
}

void SetMapInfo(UiMovie& movie, uint32_t level)
{
    const String name = LevelMapName(level);
    // The text key is "Level_" plus the name as stored, and the frame label is the upper-cased
    // name. An unknown level gives "Level_" and an empty label.
    movie.SetVariable("txtMapName.text", UiMovieValue(ConcatString("Level_", name)));
    movie.Invoke("frmMap.gotoAndStop", UiMovieValue(name.ToUpper()));
}

void SetMapNameVisible(UiMovie& movie, bool visible)
{
    movie.SetVariable("txtMapName._visible", UiMovieValue(visible));
    movie.SetVariable("frmMap._visible", UiMovieValue(visible));
}

void ShowMapCountFrame(UiMovie& movie, uint32_t playerCount, const String& clip)
{
    // Counts 0 and 1 both use "Define2Players", and 2 to 4 use their own frames. A count above 4
    // sends an empty value.
    static const char* const kLabels[] = {"Define2Players", "Define2Players", "2PlayerMaps", "3PlayerMaps",
                                          "4PlayerMaps"};
    GotoAndStop(movie, clip, playerCount <= 4 ? UiMovieValue(kLabels[playerCount]) : UiMovieValue());
}

void SetMapCell(UiMovie& movie, uint32_t level, bool selectable, const String& clip)
{
    // Cells wrap every 12 levels and are numbered from 1. Level 13 gives 13 % 12 + 1 = 2, so "02";
    // level 11 gives 12, so "12". The number is always two digits.
    const uint32_t cell = level % 12 + 1;
    const char digits[3] = {static_cast<char>('0' + cell / 10), static_cast<char>('0' + cell % 10), 0};
    const char* shown = selectable ? ".mapSelectable" : ".mapUnavailable";
    const char* hidden = selectable ? ".mapUnavailable" : ".mapSelectable";

    // The other variant of the cell is hidden first. The chosen one is then shown and moved to its
    // map's frame.
    String hiddenPath(clip);
    hiddenPath.Append(hidden);
    hiddenPath.Append(digits);
    hiddenPath.Append("._visible");
    movie.SetVariable(hiddenPath.CStr(), UiMovieValue(false));

    String shownClip(clip);
    shownClip.Append(shown);
    shownClip.Append(digits);
    String shownPath(shownClip);
    shownPath.Append("._visible");
    movie.SetVariable(shownPath.CStr(), UiMovieValue(true));
    GotoAndStop(movie, shownClip, UiMovieValue(LevelMapName(level).ToUpper()));
}

void CharacterFrameLabel(UiMovie& movie, uint32_t slot, uint32_t character)
{
    static const char* const kLabels[] = {
        "NoCharacterSet",        "Empire", "Kangaroo", "Kartel", "Pirates", "NoPlayerTypeSet",
        "WaitingForOnlinePlayer"};
    // Characters 0 to 6 map to the labels above; any higher value sends an empty value.
    movie.Invoke(SlotPath("frmPlayerSlots.playerSlot{0}.characterDisplay.gotoAndStop", slot).CStr(),
                 character <= 6 ? UiMovieValue(kLabels[character]) : UiMovieValue());
}

void SetPlayerSlotName(UiMovie& movie, uint32_t slot, const WString& name)
{
    // The name is sent with a "$" in front.
    movie.SetVariable(SlotPath("frmPlayerSlots.playerSlot{0}.playerSlotInfo.txtPlayerID.text", slot).CStr(),
                      UiMovieValue(WString::Concat(u"$", name)));
}

void SetPlayerSlotTitle(UiMovie& movie, uint32_t slot, const String& label)
{
    // The label is only widened here; no text lookup happens in this function.
    movie.SetVariable(
        SlotPath("frmPlayerSlots.playerSlot{0}.playerSlotInfo.txtPlayerTitle.text", slot).CStr(),
        UiMovieValue(WidenString(label)));
}

void SetPlayerSlotTitleById(UiMovie& movie, uint32_t slot, uint32_t titleId)
{
    // The id is passed to MakeTitleLabel as a signed 32-bit value.
    SetPlayerSlotTitle(movie, slot, MakeTitleLabel(static_cast<int32_t>(titleId)));
}

void SetPlayerSlotTitleVisible(UiMovie& movie, uint32_t slot, bool visible)
{
    movie.SetVariable(
        SlotPath("frmPlayerSlots.playerSlot{0}.playerSlotInfo.txtPlayerTitle._visible", slot).CStr(),
        UiMovieValue(visible));
}

void SetRoomSlotReadyVisible(UiMovie& movie, uint32_t slot, bool ready, bool withSound)
{
    const String path = SlotPath("frmPlayerSlots.playerSlot{0}.playerSlotInfo.frmReady._visible", slot);
    UiMovieValue before;
    // The old value is read only when a sound may play. Without sound, before stays empty and is
    // never used.
    if (withSound)
        movie.GetVariable(path.CStr(), before);
    movie.SetVariable(path.CStr(), UiMovieValue(ready));
    // A previous value that isn't a boolean counts as not ready, so the first call that sets ready
    // with sound plays sound 4.
    const bool wasReady = before.GetType() == UiMovieValueType::Boolean && before.GetBool();
    if (withSound && wasReady != ready)
        PlayMenuSound(ready ? 4 : 5);
}

void SetPlayerSlotMenus(UiMovie& movie, uint32_t slot, uint32_t menu)
{
    // Menu 0 sets all four menus hidden; menu 2 shows only setPlayerType.
    if (menu > 4)
        return;
    static const char* const kMenus[] = {
        "frmPlayerSlots.playerSlot{0}.selectCharacter._visible",
        "frmPlayerSlots.playerSlot{0}.setPlayerType._visible",
        "frmPlayerSlots.playerSlot{0}.setCPUPlayer._visible",
        "frmPlayerSlots.playerSlot{0}.setOnlinePlayer._visible",
    };
    for (uint32_t i = 0; i < 4; ++i)
        movie.SetVariable(SlotPath(kMenus[i], slot).CStr(), UiMovieValue(menu == i + 1));
}

void PlayerTypeFrameLabel(UiMovie& movie, uint32_t slot, uint32_t type)
{
    static const char* const kLabels[] = {"LocalPlayer", "CPUPlayer", "OnlinePlayer", "OnlinePlayerPrivate"};
    // Types 0 to 3 map to the labels; above 3 an empty value is sent.
    movie.Invoke(
        SlotPath("frmPlayerSlots.playerSlot{0}.playerSlotInfo.frmPlayerType.gotoAndStop", slot).CStr(),
        type <= 3 ? UiMovieValue(kLabels[type]) : UiMovieValue());
}

void SetPlayerSlotTypeVisible(UiMovie& movie, uint32_t slot, bool visible)
{
    movie.SetVariable(
        SlotPath("frmPlayerSlots.playerSlot{0}.playerSlotInfo.frmPlayerType._visible", slot).CStr(),
        UiMovieValue(visible));
}

void SetPlayerSlotWaiting(UiMovie& movie, uint32_t slot, bool waiting)
{
    movie.SetVariable(SlotPath("frmPlayerSlots.playerSlot{0}.waitingIndicator._visible", slot).CStr(),
                      UiMovieValue(waiting));
}

void HideLargeDialog(UiMovie& movie)
{
    movie.SetVariable("frmLargeCustomDialog._visible", UiMovieValue(false));
}

void ShowLargeCustomDialog(UiMovie& movie, const WString& text, bool left, bool right, bool busy,
                           const WString& leftText, const WString& rightText)
{
    const auto path = [](const char* member) { return ConcatString(kLargeDialog, String(member)); };
    // The dialog is hidden before its frame changes and shown again only after that.
    movie.SetVariable("frmLargeCustomDialog._visible", UiMovieValue(false));
    // The kit makes the new frame's clips at once. No advance here: it would
    // deliver queued button commands in the middle of the caller's change,
    // and a page left inside it would get this dialog back over the next.
    movie.Invoke(path("gotoAndStop").CStr(), UiMovieValue(left || right ? "withButtons" : "withoutButtons"));
    movie.SetVariable(path("_visible").CStr(), UiMovieValue(true));
    movie.SetVariable(path("txt.text").CStr(), UiMovieValue(text));
    movie.SetVariable(path("btnLeft._visible").CStr(), UiMovieValue(left));
    // Button text is written only when the button is shown, so a hidden button keeps whatever text
    // it had.
    if (left)
        movie.SetVariable(path("btnLeft.txt.text").CStr(), UiMovieValue(leftText));
    movie.SetVariable(path("btnRight._visible").CStr(), UiMovieValue(right));
    if (right)
        movie.SetVariable(path("btnRight.txt.text").CStr(), UiMovieValue(rightText));
    movie.SetVariable(path("busyIndicator._visible").CStr(), UiMovieValue(busy));
}

void ShowLargeDialog(UiMovie& movie, uint32_t kind, const WString& text)
{
    const bool left = kind == 2;
    // Kind 3 tests false for both buttons and turns busy on, so it gets the "withoutButtons" frame
    // with the indicator.
    const bool right = kind <= 2;
    ShowLargeCustomDialog(movie, text, left, right, kind == 3, WidenString(String("Label_Cancel")),
                          WidenString(String("Button_Continue")));
}

void ShowStorageErrorDialog(UiMovie& movie, uint32_t error)
{
    struct Dialog
    {
        const char* text;
        const char* left;
        const char* right;
    };
    // Indexed by error number. A null left entry means no left button; the right button is always
    // shown.
    static const Dialog kDialogs[] = {
        {"Label_HddErrorReading", "Label_DisableSaving", "Label_TryAgain"},
        {"Label_UnknownErrorReading", "Label_DisableSaving", "Label_TryAgain"},
        {"Label_SteamCouldUnavailable", nullptr, "Button_Continue"},
        {"Label_SavedGameCorruptTryAgain", "Label_DisableSaving", "Label_RemoveCorruptData"},
        {"Label_NotEnoughDiskSpaceSavingDisabled", nullptr, "Button_Continue"},
        {"Label_HddErrorWriting", "Label_DisableSaving", "Label_TryAgain"},
        {"Label_UnknownErrorWriting", "Label_DisableSaving", "Label_TryAgain"},
        {"Label_SteamCouldUnavailable", nullptr, "Button_Continue"},
    };
    if (error >= 8)
        return;
    const Dialog& dialog = kDialogs[error];
    // When there is no left button, its text is empty and ShowLargeCustomDialog never writes it.
    ShowLargeCustomDialog(movie, WidenString(String(dialog.text)), dialog.left != nullptr, true, false,
                          WidenString(String(dialog.left != nullptr ? dialog.left : "")),
                          WidenString(String(dialog.right)));
}

void ShowInactiveOverlay(UiMovie& movie)
{
    movie.SetVariable("frmInactiveOverlay._visible", UiMovieValue(true));
}

void HideInactiveOverlay(UiMovie& movie)
{
    movie.SetVariable("frmInactiveOverlay._visible", UiMovieValue(false));
}
