#pragma once

#include <cstdint>

#include "Core/WString.h"

class BuildMenu;
class GameContext;

// MatchHud: what the match, the play state and the world view's frame step
// ask of the in-game HUD (the UI manager's "gameUI" movie). The user interface implements it;
// NullMatchHud is used when a match is given none (no user interface loaded).
class MatchHud
{
public:
    virtual ~MatchHud() = default;

    // Builds the HUD of a match once its level scene is set up.
    virtual void Init(GameContext&) {}
    // Draws the HUD over the scene, its movie advanced by seconds.
    virtual void Draw(GameContext&, float /*seconds*/) {}
    // The build menu that hears the HUD's rolled-over and rolled-out
    // buttons while it lives; released (when it is still the one set) as it
    // goes.
    virtual void SetBuildMenu(BuildMenu*) {}
    virtual void ReleaseBuildMenu(const BuildMenu*) {}

    // Hides the HUD's error dialog ("_root.errorDialog._visible" false).
    virtual void HideErrorDialog() = 0;
    // Invokes method on the HUD movie with one text argument.
    virtual void InvokeMovie(const char* method, const char* argument) = 0;
    // Shows in the error dialog that the named player left the match.
    virtual void ShowPlayerLeftMessage(const WString& /*name*/) {}
    // Sets a variable of the HUD movie ("_root.framerate._visible" "true").
    virtual void SetMovieVariable(const char* /*path*/, const char* /*value*/) {}
    // The HUD's step of one frame: player panels, timer, tile information.
    virtual void Update(GameContext& context) = 0;

    // The whole seconds left in the turn (the HUD redraws only when changed).
    virtual void SetTime(uint32_t /*seconds*/) {}
    // The income of this turn (the HUD redraws only when it changed).
    virtual void SetTurnIncome(int32_t credits) = 0;
    virtual void SetCurrentPlayer(uint32_t playerIndex) = 0;
    // The per-tile counts the HUD shows.
    virtual void SetTileActiveSoldiers(uint32_t tileIndex, uint32_t count) = 0;
    virtual void SetTileActiveShells(uint32_t tileIndex, uint32_t count) = 0;

    // Clear the move indicator's target and the soldier and shell build
    // indicators (when a match is left).
    virtual void ClearMoveIndicatorTile() = 0;
    virtual void ClearSoldierBuildIndicator() = 0;
    virtual void ClearShellBuildIndicator() = 0;
    // Blanks the player's name and title.
    virtual void ClearPlayerName(uint32_t playerIndex) = 0;
    // Pauses or resumes the HUD while a page is shown over the match.
    virtual void SetPaused(bool paused, bool buildMenuActive, bool tutorial) = 0;
};
