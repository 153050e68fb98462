/*
 * Helpers shared by the interface states: turning the pointer into a pick, choosing a cursor icon
 * from that pick, playing mode and menu sounds, and a HUD listener that forwards button releases
 * to a static handler along with an owner pointer.
 */
#include "game/ui/modes/ModeSupport.h"

#include <algorithm>

#include "Core/StringId.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/play/MatchApplication.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchAudio.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/Hud.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputController.h"
#include "game/ui/modes/HudButtonListener.h"
#include "game/ui/modes/ModeServices.h"
#include "game/ui/modes/ModeView.h"

PointerPick PickUnderPointer(GameContext& context, const ModeServices& services)
{
    PointerPick pick;
    pick.cursor = services.input->GetCursorPosition();
    pick.result = services.view->PickAtScreenPoint(pick.cursor.x, pick.cursor.y, pick.coords);
    if (pick.result == kPickTile)
    {
        const MatchFacade* match = context.GetMatch();
        const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
        pick.tile = grid != nullptr ? grid->TileAt(pick.coords) : nullptr;
        // Without a match, a grid or a tile at those coords, the pick is downgraded to result 1,
        // so callers never dereference a null tile on kPickTile.
        if (pick.tile == nullptr)
            pick.result = 1;
    }
    else
    {
        pick.coords = TilePosition{};
    }
    const UiMovie* movie = services.hud != nullptr ? services.hud->GetMovie() : nullptr;
    // Only button-event hit areas count, so other HUD art does not block the board; a null hud or
    // movie gives false.
    pick.overHud =
        movie != nullptr && movie->HitTest(pick.cursor.x, pick.cursor.y, UiHitTestKind::ButtonEvents);
    return pick;
}

uint32_t TileCursorIcon(const Tile& tile)
{
    // For example, 0 layers gives icon 1, 3 layers gives icon 4, and 7 or more layers all give 8.
    return std::min<uint32_t>(tile.GetLayers() + 1, 8);
}

uint32_t PickCursorIcon(const PointerPick& pick)
{
    if (pick.overHud)
        return 0;
    return pick.result == kPickTile ? TileCursorIcon(*pick.tile) : 1;
}

void PlayModeSound(const ModeServices& services, const char* name)
{
    services.audio->PlaySound1D(services.audio->CreateSound1D(StringId(name)), false, 1.0f, 0.0f);
}

void PlayMenuSound(GameContext& context, uint32_t index)
{
    MatchApplication* app = context.GetApp();
    if (app != nullptr)
        app->GetMatchMenu().PlayMenuSound(index);
}

void ConnectHudListener(const ModeServices& services, SharedPtr<HudButtonListener>& listener,
                        HudButtonHandler handler, void* owner)
{
    // A fresh listener replaces whatever the reference held, and it is made even when there is no
    // HUD.
    listener = SharedPtr<HudButtonListener>(new HudButtonListener(handler, owner));
    if (services.hud != nullptr)
        services.hud->ConnectButtonReleased(SharedPtr<ButtonListener>(listener));
}

void DisconnectHudListener(const ModeServices& services, SharedPtr<HudButtonListener>& listener)
{
    if (listener && services.hud != nullptr)
        services.hud->DisconnectButtonReleased(SharedPtr<ButtonListener>(listener));
    // The listener is released whether or not it was connected, matching the connect, which always
    // makes one.
    listener.Release();
}

void NotifyHudButton(GameContext& context, const String& buttonName)
{
    GameEventListener* listener = context.GetListener();
    if (listener != nullptr)
        listener->OnHudButton(buttonName);
}
