/*
 * Carries out a purchase command once its build time has passed: a barrack, cannon or harvester on
 * a tile, shells for a cannon, soldiers on a tile, or a taxi. Start only checks for a board and
 * starts the pausable timer. Each Update advances the timer, and once the elapsed time reaches the
 * build time for the event's type, a root action waits for its sequencer's exclusive slot while a
 * child goes on at once. Holds then re-checks the command against the board as it is now. A
 * failing command is skipped; otherwise Apply changes tiles, players and credits, plays sounds and
 * effects, and the action finishes.
 */
#include "game/actions/board/BuildAction.h"
#include "game/actions/board/BoardSteps.h"

#include "game/actions/board/BoardCommandChecks.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/events/GameEventType.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/RuleQueries.h"

namespace
{
// The tile of a building command; the event type names the event's class
// (the table of event types).
int32_t BuildingTile(const GameEvent& event)
{
    // Only reached for the three building types; any type other than barrack or cannon is read as
    // a harvester event.
    switch (event.GetEventType())
    {
    case kEventBuildBarrack:
        return static_cast<const BuildBarrackEvent&>(event).GetTileId();
    case kEventBuildCannon:
        return static_cast<const BuildCannonEvent&>(event).GetTileId();
    default:
        return static_cast<const BuildHarvesterEvent&>(event).GetTileId();
    }
}

int32_t BuildingPlayer(const GameEvent& event)
{
    // Relies on every building event class deriving from PlayerTileCommand.
    return static_cast<const PlayerTileCommand&>(event).GetPlayerId();
}

// number x price, or -1 (nothing can be paid) when it does not fit.
int32_t TotalPrice(int32_t number, int32_t price)
{
    // Computed in 64 bits. 3 × 50 gives 150, while 100000 × 100000 = 10^10 exceeds INT32_MAX and
    // returns -1, as does any negative total.
    const int64_t total = static_cast<int64_t>(number) * price;
    return total >= 0 && total <= INT32_MAX ? static_cast<int32_t>(total) : -1;
}
} // namespace

void BuildAction::Start()
{
    // Unlike BeginStart, no slot is taken here. The build time runs while other actions play, and
    // the slot is sought only in Update.
    if (FinishWithoutBoard())
        return;
    m_timer.SetRunning(true);
    SetStarted(true);
}

float BuildAction::BuildTime() const
{
    // Each of the five named types has its own rule; any other type, the taxi, falls to the taxi
    // time.
    switch (m_event.GetEventType())
    {
    case kEventBuildBarrack:
        return BarrackProperties::GetBarrackTimeForBuild();
    case kEventBuildCannon:
        return CannonProperties::GetCannonTimeForBuild();
    case kEventBuildHarvester:
        return HarvesterProperties::GetHarvesterTimeForBuild();
    case kEventBuildShell:
        return CannonProperties::GetTimeForBuildShell();
    case kEventBuildSoldier:
        return SoldierProperties::GetSoldierTimeForBuild();
    default:
        return TaxiProperties::GetTaxiTimeForBuild();
    }
}

void BuildAction::Update()
{
    // The timer counts on the game's pausable clock, so a pause stretches the wait.
    m_timer.Update();
    if (m_timer.GetElapsed() < BuildTime())
        return;
    // TryAcquireExclusive is tried first. A child goes on even when the slot is taken, while a
    // root action tries again next frame.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    // The check comes when the command is applied, not when it was queued, because the board may
    // have changed during the build time.
    if (!Holds())
    {
        Skip(m_event, Match().GetCurrentPlayer());
        return;
    }
    Apply();
    Finish();
}

bool BuildAction::Holds() const
{
    const MatchFacade& match = Match();
    // In a tutorial the rule checks are off, but each branch still requires the tile and player
    // that Apply will dereference.
    const bool checked = AreCommandsChecked(*GetContext());
    switch (m_event.GetEventType())
    {
    case kEventBuildBarrack:
    case kEventBuildCannon:
    case kEventBuildHarvester:
    {
        // Maps the event type onto the build menu item that CanPerformTileAction expects.
        const uint32_t kind = m_event.GetEventType() == kEventBuildBarrack  ? kActionBuildBarrack
                              : m_event.GetEventType() == kEventBuildCannon ? kActionBuildCannon
                                                                            : kActionBuildHarvester;
        if (checked)
            return MayBuildOnTile(match, BuildingPlayer(m_event), BuildingTile(m_event), kind);
        return BoardTile(match, BuildingTile(m_event)) != nullptr &&
               match.GetPlayer(static_cast<uint32_t>(BuildingPlayer(m_event))) != nullptr;
    }
    case kEventBuildShell:
    {
        const auto& shells = static_cast<const BuildShellEvent&>(m_event);
        if (checked)
            return MayBuildShells(match, shells.GetTileId(), shells.GetNumber());
        const Tile* tile = BoardTile(match, shells.GetTileId());
        // The unchecked path still needs a cannon and an owner with a player, because Apply
        // charges the tile's owner.
        return tile != nullptr && tile->HasCannon() && tile->IsOwned() && shells.GetNumber() > 0 &&
               match.GetPlayer(static_cast<uint32_t>(tile->GetOwner())) != nullptr;
    }
    case kEventBuildSoldier:
    {
        const auto& soldiers = static_cast<const BuildSoldierEvent&>(m_event);
        if (checked)
            return MayBuildSoldiers(match, soldiers.GetPlayerId(), soldiers.GetTileId(),
                                    soldiers.GetNumber());
        return BoardTile(match, soldiers.GetTileId()) != nullptr && soldiers.GetNumber() > 0 &&
               match.GetPlayer(static_cast<uint32_t>(soldiers.GetPlayerId())) != nullptr;
    }
    default:
    {
        const auto& taxi = static_cast<const BuildTaxiEvent&>(m_event);
        if (checked)
            return MayBuyTaxi(match, taxi.GetPlayerId());
        return match.GetPlayer(static_cast<uint32_t>(taxi.GetPlayerId())) != nullptr;
    }
    }
}

namespace
{
// The world view's effect for a new building.
const char* BuildEffect(int32_t type)
{
    // Any type that is neither barrack nor cannon gets the harvester effect.
    if (type == kEventBuildBarrack)
        return "Build_Barrack";
    return type == kEventBuildCannon ? "Build_Cannon" : "Build_Harvester";
}
} // namespace

void BuildAction::Apply()
{
    MatchFacade& match = Match();
    GameEventListener& listener = *GetContext()->GetListener();
    ActionServices& services = Services();
    WorldView& view = View();
    switch (m_event.GetEventType())
    {
    case kEventBuildBarrack:
    case kEventBuildCannon:
    case kEventBuildHarvester:
    {
        // Holds has just confirmed this tile and player, so both are dereferenced directly.
        Tile& tile = *BoardTile(match, BuildingTile(m_event));
        Player& player = *match.GetPlayer(static_cast<uint32_t>(BuildingPlayer(m_event)));
        const int32_t type = m_event.GetEventType();
        services.uiSounds->PlayBuildSound(tile.GetIndex(), type == kEventBuildHarvester ? 1u : 0u);
        if (type == kEventBuildBarrack)
        {
            // The listener hears of each building before the tile gains it; the tile's model is
            // rebuilt only after the branch.
            listener.OnArmoryBuilt(tile.GetIndex());
            tile.AddBarrack();
            ChargeCredits(player, BarrackProperties::GetBarrackPrice());
        }
        else if (type == kEventBuildCannon)
        {
            listener.OnCannonBuilt(tile.GetIndex());
            tile.AddCannon();
            // The shell figure and the cannon info appear only once the tile has its cannon.
            ShowShells(tile);
            services.hud->SetCannonInfoVisible(tile.GetIndex(), true);
            ChargeCredits(player, CannonProperties::GetCannonPrice());
        }
        else
        {
            listener.OnHarvesterBuilt(tile.GetIndex());
            tile.AddHarvester();
            ChargeCredits(player, HarvesterProperties::GetHarvesterPrice());
        }
        // Rebuilding after the building is added lets the new model show it. The effect is played
        // with the owner's faction, or 4 for an unowned tile.
        view.RebuildTile(tile);
        view.PlayTileEffect(tile, StringId(BuildEffect(type)), OwnerFaction(match, tile));
        break;
    }
    case kEventBuildShell:
    {
        const auto& shells = static_cast<const BuildShellEvent&>(m_event);
        Tile& tile = *BoardTile(match, shells.GetTileId());
        Player& player = *match.GetPlayer(static_cast<uint32_t>(tile.GetOwner()));
        const auto number = static_cast<uint32_t>(shells.GetNumber());
        listener.OnShellsBuilt(tile.GetIndex());
        services.uiSounds->PlayPurchaseSound(4);
        // Charges number × shell price as one sum; a total that overflows reaches ChargeCredits as
        // -1.
        ChargeCredits(player, TotalPrice(shells.GetNumber(), CannonProperties::GetShellPrice()));
        // The stock and the turn's count grow by the same number. ShowShells follows the stock
        // change, so the HUD shows the new total.
        tile.SetTotalShells(tile.GetTotalShells() + number);
        ShowShells(tile);
        tile.SetShellsBuiltThisTurn(tile.GetShellsBuiltThisTurn() + number);
        // The player's pending shell count is cleared once the purchase is applied.
        player.SetShellsToBuildClamped(0);
        player.SetShellBuildRequest(1);
        break;
    }
    case kEventBuildSoldier:
    {
        const auto& soldiers = static_cast<const BuildSoldierEvent&>(m_event);
        Tile& tile = *BoardTile(match, soldiers.GetTileId());
        Player& player = *match.GetPlayer(static_cast<uint32_t>(soldiers.GetPlayerId()));
        const auto number = static_cast<uint32_t>(soldiers.GetNumber());
        // Before the count changes: "more soldiers" when the tile holds some.
        services.uiSounds->PlayBuildSound(tile.GetIndex(), 2);
        tile.SetTotalSoldiers(tile.GetTotalSoldiers() + number);
        ShowSoldiers(tile);
        // The walker model and the effect follow the new count, which is why the total is raised
        // first.
        view.UpdateWalkerModel(tile);
        view.PlayTileEffect(tile, StringId("Build_Walker"), OwnerFaction(match, tile));
        tile.SetSoldiersBuiltThisTurn(tile.GetSoldiersBuiltThisTurn() + number);
        ChargeCredits(player, TotalPrice(soldiers.GetNumber(), SoldierProperties::GetSoldierPrice()));
        player.SetSoldiersToBuildClamped(0);
        player.SetSoldierBuildRequest(1);
        break;
    }
    default:
    {
        const auto& taxi = static_cast<const BuildTaxiEvent&>(m_event);
        Player& player = *match.GetPlayer(static_cast<uint32_t>(taxi.GetPlayerId()));
        services.uiSounds->PlayPurchaseSound(3);
        // Both taxi counts rise by one. MayBuyTaxi compares them with the session's total and
        // per-turn limits, so the next purchase counts this one.
        player.SetTaxis(static_cast<int64_t>(player.GetTaxis()) + 1);
        player.SetTaxisBoughtThisTurn(player.GetTaxisBoughtThisTurn() + 1);
        ChargeCredits(player, TaxiProperties::GetTaxiPrice());
        break;
    }
    }
}
