#pragma once

#include <cstdint>

#include "Core/WString.h"

class GameRoomHost;
class UiMovie;
struct RoomSettings;
struct RoomSlot;

// The game room's seat clips ("frmPlayerSlots.playerSlot1" to "4" for slots
// 0-3) and its countdown line.

// Slot i unhighlighted, without menus, character, waiting sign, ready sign,
// name, player type or title.
void ResetRoomSlotView(UiMovie& movie, uint32_t slot);
void ResetRoomSlotViews(UiMovie& movie);
// Shows a seat as the host (hostView) or a member that joined sees it: its
// member's character, name, ready sign and title, or an empty seat, and its
// player type; the seat's menus close.
void UpdateRoomSlotView(UiMovie& movie, const RoomSlot& slot, bool hostView, uint32_t localSlot,
                        const RoomSettings& room);
void UpdateRoomSlotViews(UiMovie& movie, const RoomSettings& room, bool hostView, uint32_t localSlot);

// "txtCountdown.text": the text shown literally, or empty.
void SetCountdownText(UiMovie& movie, const WString& text);
void ClearCountdownText(UiMovie& movie);
// "Label_GameStartingIn1Second" for 1, else "Label_GameStartingInXSeconds"
// with the seconds for "Label_Number".
void ShowCountdown(UiMovie& movie, GameRoomHost& host, uint32_t seconds);
