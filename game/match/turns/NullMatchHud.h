/*
 * Accepts every HUD call and ignores it, including Update, pausing and movie requests, so match
 * code can call the HUD without checks when no user interface is loaded.
 */
#pragma once

#include "game/match/turns/MatchHud.h"

// The HUD of a match given none (no user interface loaded): shows nothing.
class NullMatchHud final : public MatchHud
{
public:
    void HideErrorDialog() override {}
    void InvokeMovie(const char*, const char*) override {}
    void Update(GameContext&) override {}
    void SetTurnIncome(int32_t) override {}
    void SetCurrentPlayer(uint32_t) override {}
    void SetTileActiveSoldiers(uint32_t, uint32_t) override {}
    void SetTileActiveShells(uint32_t, uint32_t) override {}
    void ClearMoveIndicatorTile() override {}
    void ClearSoldierBuildIndicator() override {}
    void ClearShellBuildIndicator() override {}
    void ClearPlayerName(uint32_t) override {}
    void SetPaused(bool, bool, bool) override {}
};
