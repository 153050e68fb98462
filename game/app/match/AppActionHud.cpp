/*
 * Forwards the actions' HUD calls to the HUD, and each call does nothing while no HUD is set.
 * Signed counts from the actions are clamped through Count before they reach the HUD's unsigned
 * setters. Tile indices for the indicators are turned into tiles through the running match's grid,
 * and the popups also need the game context. The move-amount buttons are driven directly on the
 * HUD's UI movie instead of through a HUD method.
 */
#include "game/app/match/AppActionHud.h"

#include "game/match/board/MapGrid.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/Hud.h"
#include "game/ui/UiMovie.h"

namespace
{

// Negative values, which the HUD's unsigned counts cannot hold, become 0: -3 gives 0 and 7 gives
// 7.
uint32_t Count(int32_t value)
{
    return value > 0 ? static_cast<uint32_t>(value) : 0u;
}

} // namespace

// The active and total soldier and shell counts all pass through Count, so a negative count shows
// as 0.
void AppActionHud::SetTileActiveSoldiers(uint32_t tile, int32_t count)
{
    if (m_hud != nullptr)
        m_hud->SetTileActiveSoldiers(tile, Count(count));
}

void AppActionHud::SetTileTotalSoldiers(uint32_t tile, int32_t count)
{
    if (m_hud != nullptr)
        m_hud->SetTileTotalSoldiers(tile, Count(count));
}

void AppActionHud::SetTileActiveShells(uint32_t tile, int32_t count)
{
    if (m_hud != nullptr)
        m_hud->SetTileActiveShells(tile, Count(count));
}

void AppActionHud::SetTileTotalShells(uint32_t tile, int32_t count)
{
    if (m_hud != nullptr)
        m_hud->SetTileTotalShells(tile, Count(count));
}

void AppActionHud::ShowTileAsFriend(uint32_t tile, bool friendly)
{
    if (m_hud != nullptr)
        m_hud->ShowTileAsFriend(tile, friendly);
}

void AppActionHud::SetTileInfoVisible(uint32_t tile, bool visible)
{
    if (m_hud != nullptr)
        m_hud->SetTileInfoVisible(tile, visible);
}

void AppActionHud::SetCannonInfoVisible(uint32_t tile, bool visible)
{
    if (m_hud != nullptr)
        m_hud->SetCannonInfoVisible(tile, visible);
}

void AppActionHud::StartHarvest(uint32_t tile)
{
    if (m_hud != nullptr)
        m_hud->StartHarvest(tile);
}

void AppActionHud::SetTileHeightIndicatorVisible(bool visible)
{
    if (m_hud != nullptr)
        m_hud->SetTileHeightIndicatorVisible(visible);
}

void AppActionHud::SetMoveIndicatorVisible(bool visible)
{
    if (m_hud != nullptr)
        m_hud->SetMoveIndicatorVisible(visible);
}

// The type goes through Count as well, so a negative type reaches the HUD as 0.
void AppActionHud::SetMoveIndicatorType(int32_t type)
{
    if (m_hud != nullptr)
        m_hud->SetMoveIndicatorType(Count(type));
}

// Clearing needs no grid, unlike setting a tile.
void AppActionHud::ClearMoveIndicatorTile()
{
    if (m_hud != nullptr)
        m_hud->ClearMoveIndicatorTile();
}

// Without a context, a match or a grid, the HUD still gets the call, but with a null tile.
void AppActionHud::SetMoveIndicatorTile(uint32_t tile)
{
    MatchFacade* match = m_context != nullptr ? m_context->GetMatch() : nullptr;
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (m_hud != nullptr)
        m_hud->SetMoveIndicatorTile(grid != nullptr ? grid->TileByIndex(tile) : nullptr);
}

void AppActionHud::SetMoveIndicatorNumUnits(int32_t units)
{
    if (m_hud != nullptr)
        m_hud->SetMoveIndicatorNumUnits(Count(units));
}

// Both buttons are made visible on every call, and their availability shows in the frame they stop
// on: "NotSet" when the amount can change that way, "Unavailable" when it cannot. Without a HUD or
// a movie nothing changes.
void AppActionHud::SetMoveAmountButtons(bool canDecrease, bool canIncrease)
{
    UiMovie* movie = m_hud != nullptr ? m_hud->GetMovie() : nullptr;
    if (movie == nullptr)
        return;
    movie->SetVariable("_root.moveIndicator.btnMoveAmountDecrease._visible", UiMovieValue(true),
                       UiSetType::Sticky);
    movie->SetVariable("_root.moveIndicator.btnMoveAmountIncrease._visible", UiMovieValue(true),
                       UiSetType::Sticky);
    movie->Invoke("_root.moveIndicator.btnMoveAmountDecrease.gotoAndStop",
                  UiMovieValue(canDecrease ? "NotSet" : "Unavailable"));
    movie->Invoke("_root.moveIndicator.btnMoveAmountIncrease.gotoAndStop",
                  UiMovieValue(canIncrease ? "NotSet" : "Unavailable"));
}

// As with SetMoveIndicatorTile, the index is resolved through the match's grid, and the HUD gets
// null when any link is missing.
void AppActionHud::SetBuildWalkerIndicatorTile(uint32_t tile)
{
    MatchFacade* match = m_context != nullptr ? m_context->GetMatch() : nullptr;
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (m_hud != nullptr)
        m_hud->SetBuildWalkerIndicatorTile(grid != nullptr ? grid->TileByIndex(tile) : nullptr);
}

void AppActionHud::SetBuildWalkerIndicatorAmount(int32_t amount)
{
    if (m_hud != nullptr)
        m_hud->SetBuildWalkerIndicatorAmount(Count(amount));
}

void AppActionHud::SetBuildWalkerIndicatorVisible(bool visible)
{
    if (m_hud != nullptr)
        m_hud->SetBuildWalkerIndicatorVisible(visible);
}

// Resolved the same way as the walker indicator's tile.
void AppActionHud::SetBuildAmmoIndicatorTile(uint32_t tile)
{
    MatchFacade* match = m_context != nullptr ? m_context->GetMatch() : nullptr;
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (m_hud != nullptr)
        m_hud->SetBuildAmmoIndicatorTile(grid != nullptr ? grid->TileByIndex(tile) : nullptr);
}

void AppActionHud::SetBuildAmmoIndicatorAmount(int32_t amount)
{
    if (m_hud != nullptr)
        m_hud->SetBuildAmmoIndicatorAmount(Count(amount));
}

void AppActionHud::SetBuildAmmoIndicatorVisible(bool visible)
{
    if (m_hud != nullptr)
        m_hud->SetBuildAmmoIndicatorVisible(visible);
}

// The popup is built from the context, so without one nothing is shown even when a HUD is set.
void AppActionHud::ShowEliminationPopup(uint32_t player, uint32_t reason)
{
    if (m_hud != nullptr && m_context != nullptr)
        m_hud->ShowEliminationPopup(*m_context, player, reason);
}

void AppActionHud::HideEliminationPopup()
{
    if (m_hud != nullptr)
        m_hud->HideEliminationPopup();
}

// Each figure is clamped on its own: (-1, 50, 2) reaches the HUD as (0, 50, 2).
void AppActionHud::SetEliminationBonus(int32_t tiles, int32_t credits, int32_t taxis)
{
    if (m_hud != nullptr)
        m_hud->SetEliminationBonus(Count(tiles), Count(credits), Count(taxis));
}

void AppActionHud::RemovePlayerPanel(uint32_t player)
{
    if (m_hud != nullptr)
        m_hud->RemovePlayerPanel(player);
}

// Like the elimination popup, this needs both the HUD and the context.
void AppActionHud::ShowVictoryPopup(uint32_t winner)
{
    if (m_hud != nullptr && m_context != nullptr)
        m_hud->ShowVictoryPopup(*m_context, winner);
}

// Hiding needs only the HUD.
void AppActionHud::HideVictoryPopup()
{
    if (m_hud != nullptr)
        m_hud->HideVictoryPopup();
}
