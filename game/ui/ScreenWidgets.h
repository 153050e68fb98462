#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/WString.h"

class UiMovie;
struct RoomSettings;

// The shared clips of the front-end movie, driven by fixed paths: screen
// title, info bar, map panel, the game room's player slots (numbered 1 to 4
// in the paths, 0 to 3 here), the large custom dialog and the inactive
// overlay. Clips with a 16:9 and a 4:3 layout pick "169" or "43" by the
// 32-bit flag the movie's user data points to (no user data: "43").

// "169" when the movie's widescreen flag is set, else "43".
const char* LayoutSuffix(const UiMovie& movie);
// Widescreen: width over height strictly above 1.4.
bool IsWidescreen(uint32_t width, uint32_t height);

void EnterScreenFrame(UiMovie& movie, const String& label);

// Controller buttons 0-4 of the info bar: Circle, Cross, Square, Triangle, Start.
const char* GetInfoBarButtonName(uint32_t button);
void SetInfoBarButtonText(UiMovie& movie, uint32_t button, const String& label);
// State 1 shows the button as available; 0 and 2 hide it; others change nothing.
void SetInfoBarButton(UiMovie& movie, uint32_t button, uint32_t state);
void SetInfoBarButtonVisible(UiMovie& movie, uint32_t button, bool visible);
void SetAllInfoBarButtonsVisible(UiMovie& movie, bool visible);
void SetInfoText(UiMovie& movie, const WString& text);
void SetInfoBarLayout(UiMovie& movie, bool multiLine);

void SetGameTypeText(UiMovie& movie, const RoomSettings& room);
void SetMapInfo(UiMovie& movie, uint32_t level);
void SetMapNameVisible(UiMovie& movie, bool visible);
void ShowMapCountFrame(UiMovie& movie, uint32_t playerCount, const String& clip);
// Shows the level's cell (12 per page, "01" to "12") of the map grid under
// clip as selectable or unavailable, on its map's frame.
void SetMapCell(UiMovie& movie, uint32_t level, bool selectable, const String& clip);

void CharacterFrameLabel(UiMovie& movie, uint32_t slot, uint32_t character);
// The name is shown as it stands, never translated.
void SetPlayerSlotName(UiMovie& movie, uint32_t slot, const WString& name);
void SetPlayerSlotTitle(UiMovie& movie, uint32_t slot, const String& label);
void SetPlayerSlotTitleById(UiMovie& movie, uint32_t slot, uint32_t titleId);
void SetPlayerSlotTitleVisible(UiMovie& movie, uint32_t slot, bool visible);
// With sound, a change of the ready indicator plays the set or unset ready
// menu sound; setting the value it already has is silent.
void SetRoomSlotReadyVisible(UiMovie& movie, uint32_t slot, bool ready, bool withSound);
// Menu 1-4 shows only that one of the slot's option menus, 0 none; above 4
// changes nothing.
void SetPlayerSlotMenus(UiMovie& movie, uint32_t slot, uint32_t menu);
void PlayerTypeFrameLabel(UiMovie& movie, uint32_t slot, uint32_t type);
void SetPlayerSlotTypeVisible(UiMovie& movie, uint32_t slot, bool visible);
void SetPlayerSlotWaiting(UiMovie& movie, uint32_t slot, bool waiting);

void HideLargeDialog(UiMovie& movie);
void ShowLargeCustomDialog(UiMovie& movie, const WString& text, bool left, bool right, bool busy,
                           const WString& leftText, const WString& rightText);
// Kinds 0 and 1: the right button ("Button_Continue"); 2: both buttons
// ("Label_Cancel" on the left); 3: the busy indicator; others the text alone.
void ShowLargeDialog(UiMovie& movie, uint32_t kind, const WString& text);
// Errors 0-7 of reading or writing the saved data; others show nothing.
void ShowStorageErrorDialog(UiMovie& movie, uint32_t error);
void ShowInactiveOverlay(UiMovie& movie);
void HideInactiveOverlay(UiMovie& movie);
