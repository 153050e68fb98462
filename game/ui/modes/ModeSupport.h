#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"

#include "game/match/board/TilePosition.h"
#include "game/ui/input/CursorPosition.h"

class GameContext;
class Tile;
struct ModeServices;

// Menu sounds the states play.
constexpr uint32_t kMenuSoundCannot = 9;
constexpr uint32_t kMenuSoundSelect = 10;

// The pointer's frame: where it is, what lies under it and whether it is
// over a HUD button.
struct PointerPick
{
    CursorPosition cursor{0.0f, 0.0f};
    int32_t result = 5;
    // Set by the view with a tile pick only; (0, 0) otherwise.
    TilePosition coords;
    // The board's tile at coords with a tile pick; a tile pick off the board
    // counts as a hit on something else (result 1).
    Tile* tile = nullptr;
    bool overHud = false;
};

// Picks under the pointer through the view and asks the HUD movie whether a
// button is there.
PointerPick PickUnderPointer(GameContext& context, const ModeServices& services);

// The cursor icon over a tile: its layer count + 1, at most 8 (the last of
// the shell's nine cursors).
uint32_t TileCursorIcon(const Tile& tile);

// The cursor for a pick: 0 over a HUD button, 1 without a tile, else the
// tile's icon.
uint32_t PickCursorIcon(const PointerPick& pick);

// A 1D sound of that name, once at full volume.
void PlayModeSound(const ModeServices& services, const char* name);

// A sound of the front-end menu (nothing without an application).
void PlayMenuSound(GameContext& context, uint32_t index);

class HudButtonListener;
using HudButtonHandler = void (*)(void* owner, const String& buttonName);

// Makes a listener calling handler(owner, name) and connects it to the HUD's
// button-released signal; the disconnect also drops it.
void ConnectHudListener(const ModeServices& services, SharedPtr<HudButtonListener>& listener,
                        HudButtonHandler handler, void* owner);
void DisconnectHudListener(const ModeServices& services, SharedPtr<HudButtonListener>& listener);

// Tells the match's listener that a HUD button was released.
void NotifyHudButton(GameContext& context, const String& buttonName);
