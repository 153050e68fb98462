/*
 * Plays a SelectMoveTargetEvent in a single update. Start only claims the turn. Update looks up
 * the player and the tile by checked index, then either clears his move target, his focus and both
 * indicators, or sets the target and focus, places the focus indicator and fills the HUD's move
 * indicator. The move count is clamped before anything reads it. At the end, the tiles that were
 * the focus and the move target before the change get the unit highlight again, and the new target
 * gets it too.
 */
#include "game/actions/selection/SelectMoveTargetAction.h"

#include "game/actions/selection/SelectionSteps.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/BattleResult.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

namespace
{
// The highlight passed to ShowBuildHighlight for every tile this action touches;
// SelectUnitsAction's Look passes the same value.
constexpr uint32_t kUnitHighlight = 7;

// The values handed to ActionHud::SetMoveIndicatorType.
enum MoveIndicatorType : int32_t
{
    kMoveOntoNeutral = 0,
    kMoveOntoOwn = 1,
    kMoveAttack = 2,
    kMoveAttackHeld = 3,
};
} // namespace

void SelectMoveTargetAction::Start()
{
    // When the action gets neither the exclusive slot nor a parent, it stays unstarted, so the
    // sequencer calls Start again on a later walk.
    if (SecureSelectionTurn(*this))
        SetStarted(true);
}

void SelectMoveTargetAction::Update()
{
    GameContext& context = *GetContext();
    Player* player = FindEventPlayer(context, m_event.GetPlayerId());
    // The target is looked up only when the event selects one; a null target otherwise means the
    // aim is being dropped.
    Tile* target = m_event.SelectTarget() ? FindEventTile(context, m_event.GetTargetTileId()) : nullptr;
    // A target off the board changes nothing.
    if (player == nullptr || (m_event.SelectTarget() && target == nullptr))
    {
        Finish();
        return;
    }
    const uint32_t playerIndex = static_cast<uint32_t>(m_event.GetPlayerId());
    MatchFacade& match = *context.GetMatch();
    ActionHud& hud = *m_services.hud;
    WorldView& view = GetWorldViewOf(context);
    // These are read before any change, so the old focus and the old target can be highlighted
    // again after the player's pointers have moved on.
    Tile* const before[] = {player->GetFocusTile(), player->GetMoveTarget()};

    if (target == nullptr)
    {
        hud.SetMoveIndicatorVisible(false);
        view.SetFocusIndicatorVisible(playerIndex, false);
        player->SetMoveTarget(nullptr);
        player->SetFocusTile(nullptr, Player::kFocusCleared);
    }
    else
    {
        const Tile* source = player->GetMoveSourceConst();
        player->SetMoveTarget(target);
        player->SetFocusTile(target, player->GetFocusType());
        view.PlaceFocusIndicator(playerIndex, target->GetLayers(), 0.0f);

        // The arrow shows a move that only a taxi makes.
        const TileRangeSet* range = match.GetRangeSet();
        // This is null when there is no range set or it has no entry for the target; visible then
        // starts false and the HUD indicator stays hidden.
        const uint32_t* reach = range != nullptr ? range->Find(target->GetIndex()) : nullptr;
        // A target equal to the source never gets the arrow, even when its reach is kRangeTaxi.
        const bool byTaxi = source != nullptr && target != source && reach != nullptr && *reach == kRangeTaxi;
        view.SetFocusIndicatorVisible(playerIndex, byTaxi);
        if (byTaxi)
            view.ShowFocusArrow(playerIndex, *source, *target);

        // The clamp runs before the count is read, so the HUD and ResolveBattle below both use the
        // bounded number.
        ClampMoveRequest(context, playerIndex);
        const uint32_t count = player->GetMoveCount();
        hud.SetMoveIndicatorTile(target->GetIndex());
        hud.SetMoveIndicatorNumUnits(static_cast<int32_t>(count));
        // This reads the match's current player, who need not be this event's player.
        UpdateMoveAmountButtons(context, hud, *target);

        bool visible = reach != nullptr;
        const bool localTurn = player->IsLocal() && match.GetCurrentPlayer() == playerIndex;
        int32_t type = kMoveOntoNeutral;
        // The look is 0 on the local player's own turn and 1 otherwise; a move onto his own tile
        // forces 0, and an attack the defenders hold forces 1.
        uint32_t look = localTurn ? 0u : 1u;
        if (target->IsOwned() && target->GetOwner() == m_event.GetPlayerId())
        {
            type = kMoveOntoOwn;
            look = 0;
            // A move onto his own tile hides the indicator when that tile is the move source
            // itself.
            visible = visible && target != source;
        }
        else if (target->IsOwned())
        {
            // For example, if the clamped count against the target's soldiers resolves to
            // kDefendersHold, the type is 3 and the look is 1; any other outcome gives type 2 and
            // keeps the look.
            const bool held = ResolveBattle(count, target->GetTotalSoldiers()).outcome == kDefendersHold;
            type = held ? kMoveAttackHeld : kMoveAttack;
            look = held ? 1u : look;
        }
        else
        {
            // A neutral tile shows the indicator only while its state is kTileStatePresent.
            visible = visible && target->GetState() == kTileStatePresent;
        }
        // A player who is not local never sees the indicator, whatever the cases above decided.
        visible = visible && player->IsLocal();
        view.SetFocusMoveLook(playerIndex, look);
        hud.SetMoveIndicatorType(type);
        hud.SetMoveIndicatorVisible(visible);
        view.ShowBuildHighlight(*target, kUnitHighlight);
    }
    // The old focus and the old target may be the same tile or the new target; each is simply
    // highlighted again.
    for (Tile* tile : before)
        if (tile != nullptr)
            view.ShowBuildHighlight(*tile, kUnitHighlight);
    Finish();
}
