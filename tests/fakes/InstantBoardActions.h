/*
 * Replaces a match's board commands with versions that change the board directly.
 * InstantBoardActions is a SequencedActionFactory that wraps another factory: for nine event types
 * it makes an InstantBoardAction, and it passes every other event, with its kind, to the wrapped
 * factory. Each InstantBoardAction holds a reference to its event and, when started, edits the
 * context's match, runs CheckEliminations and finishes, all within the same Start call. A static
 * array indexed by event type counts the commands that took effect, and every action shares it.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "Core/OwnerPtr.h"
#include "game/actions/SequencedAction.h"
#include "game/actions/SequencedActionFactory.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

// Plays the board commands (builds, taxis, soldier moves, shots, harvests) by
// applying them to the match at once, in the frame they start, with the
// rules' prices and a battle for an enemy tile, then checking eliminations as
// the real actions do; every other event goes to the wrapped factory. A tile
// that loses its last layer is gone at once (no collapse events are queued).
class InstantBoardAction : public SequencedAction
{
public:
    // Only a reference to the event is kept, so the event has to outlive the action.
    explicit InstantBoardAction(const GameEvent& event) : SequencedAction(true), m_event(event) {}

    void Start() override
    {
        // Without exclusive access a top-level action returns unfinished and changes nothing; an
        // action with a parent applies even without it.
        if (!TryAcquireExclusive() && !HasParent())
            return;
        Apply();
        // Runs after Apply so that eliminations are judged on the board the command just changed.
        CheckEliminations(*GetContext(), this);
        Finish();
    }

    // How many commands of each kind changed the board, over every action.
    static inline uint32_t s_applied[kGameEventTypeCount] = {};

private:
    MatchFacade& Match() const { return *GetContext()->GetMatch(); }
    Tile* TileAt(int32_t index) const
    {
        // A negative id gives null, which makes every case that needs a tile stop without paying
        // or changing anything.
        return index >= 0 ? Match().GetMapGrid()->TileByIndex(static_cast<uint32_t>(index)) : nullptr;
    }
    Player* PlayerAt(int32_t index) const
    {
        return index >= 0 ? Match().GetPlayer(static_cast<uint32_t>(index)) : nullptr;
    }
    // Takes the price only when the player exists and has at least that much: 30 credits with a
    // price of 30 leaves 0, while a price of 31 fails and leaves the 30 untouched.
    static bool Pay(Player* player, int32_t price)
    {
        if (player == nullptr || player->GetCredits() < price)
            return false;
        player->SetCredits(player->GetCredits() - price);
        return true;
    }
    // A tile with 3 layers drops to 2; a tile with 1 layer or fewer is removed rather than set to
    // 0.
    static void LoseLayer(Tile& tile)
    {
        if (tile.GetLayers() > 1)
            tile.SetLayers(tile.GetLayers() - 1);
        else
            tile.Remove();
    }

    void Apply()
    {
        const int32_t type = m_event.GetEventType();
        // The current player is who pays for shells and who is paid for manual harvests; the other
        // commands use the player in the event.
        Player* current = Match().GetPlayer(Match().GetCurrentPlayer());
        bool applied = false;
        switch (type)
        {
        case kEventBuildBarrack:
        case kEventBuildCannon:
        case kEventBuildHarvester:
        {
            // All three build events are read through this common base for the paying player's id.
            const auto& command = static_cast<const PlayerTileCommand&>(m_event);
            Tile* tile = TileAt(
                type == kEventBuildBarrack  ? static_cast<const BuildBarrackEvent&>(m_event).GetTileId()
                : type == kEventBuildCannon ? static_cast<const BuildCannonEvent&>(m_event).GetTileId()
                                            : static_cast<const BuildHarvesterEvent&>(m_event).GetTileId());
            const int32_t price = type == kEventBuildBarrack  ? BarrackProperties::GetBarrackPrice()
                                  : type == kEventBuildCannon ? CannonProperties::GetCannonPrice()
                                                              : HarvesterProperties::GetHarvesterPrice();
            // The tile is checked first, so a missing tile costs nothing.
            if (tile == nullptr || !Pay(PlayerAt(command.GetPlayerId()), price))
                break;
            if (type == kEventBuildBarrack)
                tile->AddBarrack();
            else if (type == kEventBuildCannon)
                tile->AddCannon();
            else
                tile->AddHarvester();
            applied = true;
            break;
        }
        case kEventBuildShell:
        {
            const auto& command = static_cast<const BuildShellEvent&>(m_event);
            Tile* tile = TileAt(command.GetTileId());
            // A negative number becomes 0, so it costs 0 and still counts as applied when the tile
            // has a cannon and there is a current player.
            const int32_t count = std::max(command.GetNumber(), 0);
            if (tile != nullptr && tile->HasCannon() &&
                Pay(current, count * CannonProperties::GetShellPrice()))
            {
                tile->SetTotalShells(tile->GetTotalShells() + static_cast<uint32_t>(count));
                applied = true;
            }
            break;
        }
        case kEventBuildSoldier:
        {
            const auto& command = static_cast<const BuildSoldierEvent&>(m_event);
            Tile* tile = TileAt(command.GetTileId());
            const int32_t count = std::max(command.GetNumber(), 0);
            if (tile != nullptr &&
                Pay(PlayerAt(command.GetPlayerId()), count * SoldierProperties::GetSoldierPrice()))
            {
                tile->SetTotalSoldiers(tile->GetTotalSoldiers() + static_cast<uint32_t>(count));
                applied = true;
            }
            break;
        }
        case kEventBuildTaxi:
        {
            Player* player = PlayerAt(static_cast<const BuildTaxiEvent&>(m_event).GetPlayerId());
            // Pay rejects a null player, so player is dereferenced only after a successful
            // payment.
            if (Pay(player, TaxiProperties::GetTaxiPrice()))
            {
                // A bought taxi raises both the owned count and the count available for moves.
                player->SetTaxis(player->GetTaxis() + 1);
                player->SetTaxisAvailable(player->GetTaxisAvailable() + 1);
                applied = true;
            }
            break;
        }
        case kEventMoveUnits:
            applied = Move(static_cast<const MoveUnitsEvent&>(m_event));
            break;
        case kEventFireShell:
        {
            const auto& command = static_cast<const FireShellEvent&>(m_event);
            Tile* source = TileAt(command.GetSourceTileId());
            Tile* target = TileAt(command.GetTargetTileId());
            // Firing needs both tiles, a cannon on the source and at least one active shell there.
            if (source == nullptr || target == nullptr || !source->HasCannon() ||
                source->GetActiveShells() == 0)
                break;
            // One shell leaves both the active and the total count.
            source->SetActiveShells(source->GetActiveShells() - 1);
            source->SetTotalShells(source->GetTotalShells() - 1);
            const uint32_t killed = 5;
            // Up to 5 soldiers die without wrapping below zero: 8 become 3, and 4 become 0.
            target->SetTotalSoldiers(target->GetTotalSoldiers() > killed ? target->GetTotalSoldiers() - killed
                                                                         : 0);
            // Keeps active soldiers no higher than the new total, e.g. 6 active over a new total
            // of 3 becomes 3.
            target->SetActiveSoldiers(std::min(target->GetActiveSoldiers(), target->GetTotalSoldiers()));
            // The target loses a layer even when it had no soldiers.
            LoseLayer(*target);
            applied = true;
            break;
        }
        case kEventManualHarvest:
        {
            Tile* tile = TileAt(static_cast<const ManualHarvestEvent&>(m_event).GetTileId());
            // Only a tile in the present state can be harvested; the current player gains 2
            // credits for it and pays nothing.
            if (tile == nullptr || current == nullptr || tile->GetState() != kTileStatePresent)
                break;
            LoseLayer(*tile);
            current->SetCredits(current->GetCredits() + 2);
            applied = true;
            break;
        }
        default:
            break;
        }
        if (applied)
            ++s_applied[type];
    }

    bool Move(const MoveUnitsEvent& command)
    {
        Player* player = PlayerAt(command.GetPlayerId());
        if (player == nullptr || !player->HasMoveSource() || !player->HasMoveTarget())
            return false;
        Tile& source = *player->GetMoveSource();
        Tile& target = *player->GetMoveTarget();
        // Moves no more soldiers than are active on the source: a request for 10 with 6 active
        // moves 6.
        const uint32_t count = std::min(player->GetMoveCount(), source.GetActiveSoldiers());
        if (count == 0 || &source == &target)
            return false;
        // The taxi is checked before any soldier leaves, so a refused taxi move leaves the board
        // as it was.
        if (command.UseTaxi())
        {
            if (player->GetTaxisAvailable() == 0)
                return false;
            player->SetTaxisAvailable(player->GetTaxisAvailable() - 1);
        }
        source.SetActiveSoldiers(source.GetActiveSoldiers() - count);
        source.SetTotalSoldiers(source.GetTotalSoldiers() - count);
        // Soldiers sent to the player's own tile join its total but not its active count.
        if (target.IsOwned() && target.GetOwner() == command.GetPlayerId())
        {
            target.SetTotalSoldiers(target.GetTotalSoldiers() + count);
            return true;
        }
        // An unowned target is fought with 0 defenders.
        const BattleResult battle = ResolveBattle(count, target.IsOwned() ? target.GetTotalSoldiers() : 0);
        if (battle.outcome == kAttackersWin)
        {
            // The attacker takes the tile; its survivors become the total, and none of them is
            // active.
            target.SetOwner(command.GetPlayerId());
            target.SetTotalSoldiers(battle.attackersLeft);
            target.SetActiveSoldiers(0);
        }
        else
        {
            target.SetTotalSoldiers(battle.defendersLeft);
            // Defenders keep the tile with their survivors, and the active count is clamped to
            // what is left.
            target.SetActiveSoldiers(std::min(target.GetActiveSoldiers(), battle.defendersLeft));
        }
        return true;
    }

    const GameEvent& m_event;
};

class InstantBoardActions : public SequencedActionFactory
{
public:
    // actions must outlive this factory.
    explicit InstantBoardActions(SequencedActionFactory& actions) : m_actions(actions) {}

    // Kind matters only for events handed to the wrapped factory.
    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override
    {
        switch (event.GetEventType())
        {
        case kEventBuildBarrack:
        case kEventBuildCannon:
        case kEventBuildHarvester:
        case kEventBuildShell:
        case kEventBuildSoldier:
        case kEventBuildTaxi:
        case kEventMoveUnits:
        case kEventFireShell:
        case kEventManualHarvest:
            // Each board command gets a new action that reads the event by reference.
            return OwnerPtr<SequencedAction>(new InstantBoardAction(event));
        default:
            return m_actions.CreateSequenced(event, kind);
        }
    }

private:
    SequencedActionFactory& m_actions;
};
