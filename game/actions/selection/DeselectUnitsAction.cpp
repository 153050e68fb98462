/*
 * Once the selection turn is secured, undoes a unit selection. It optionally plays the deselect
 * sound and resets the HUD's move indicator. It also shows the source tile's real counts and
 * walker again, hides the player's focus indicator, resets the player's move state and clears tile
 * highlights.
 */
#include "game/actions/selection/DeselectUnitsAction.h"

#include "game/actions/selection/SelectionSteps.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"

void DeselectUnitsAction::Start()
{
    // When this fails, Start returns without starting or finishing the action.
    if (!SecureSelectionTurn(*this))
        return;
    GameContext& context = *GetContext();
    Player* player = FindEventPlayer(context, m_event.GetPlayerId());
    if (player == nullptr)
    {
        Finish();
        return;
    }
    // Only a cancelled move or attack plays the sound.
    if (m_event.IsMoveAttackCancelled())
        PlayInterfaceSound(*m_services.audio, "interface_unitmode_deselect");
    ActionHud& hud = *m_services.hud;
    WorldView& view = GetWorldViewOf(context);
    const Tile* source = player->GetMoveSourceConst();
    hud.ClearMoveIndicatorTile();
    hud.SetMoveIndicatorVisible(false);
    if (source != nullptr)
    {
        // The counts come from the tile itself, replacing whatever the move indicator had shown
        // for the source.
        hud.SetTileActiveSoldiers(source->GetIndex(), static_cast<int32_t>(source->GetActiveSoldiers()));
        hud.SetTileTotalSoldiers(source->GetIndex(), static_cast<int32_t>(source->GetTotalSoldiers()));
    }
    hud.SetMoveIndicatorNumUnits(0);
    if (source != nullptr)
        view.UpdateWalkerModel(*source);
    view.SetFocusIndicatorVisible(static_cast<uint32_t>(m_event.GetPlayerId()), false);
    player->SetMoveSource(nullptr);
    player->SetMoveTarget(nullptr);
    // The move count goes to 0 and the request to 1, not both to 0.
    player->SetMoveCount(0);
    player->SetMoveRequest(1);
    view.ClearTileHighlights();
    Finish();
}
