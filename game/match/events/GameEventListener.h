#pragma once

#include <cstdint>

#include "Core/String.h"

// GameEventListener: what a running match reports to progress, titles,
// achievements and the tutorial scripts. The play state's broadcaster passes
// every callback but OnMatchWon on to its listeners; the post-game pages
// deliver OnMatchWon to each tracker directly. Every callback does nothing by
// default, so a listener overrides only what it needs. The order of the
// callbacks is part of the interface.
//
// "tile" is a linear tile index of the map grid; "player" is a player id (the
// player's index in the match's player list).
class GameEventListener
{
public:
    virtual ~GameEventListener() = default;

    // 1: the match was won by winner (0 from the page an eliminated local
    // player sees while the match goes on).
    virtual void OnMatchWon(uint32_t /*winner*/) {}
    // 2: a move was submitted, before any walker leaves.
    virtual void OnUnitsMoveOrdered(uint32_t /*sourceTile*/, uint32_t /*targetTile*/, bool /*byCarrier*/) {}
    // 3: a shell leaves its cannon.
    virtual void OnShellFired(uint32_t /*sourceTile*/, uint32_t /*targetTile*/) {}
    // 4: a tile collapsed in a chain started by an automatic harvest
    // (originType 1), a fired shell (31) or a manual harvest (37); originTile
    // is the tile that started it, currentPlayer the player whose turn it is.
    virtual void OnTileDestroyed(uint32_t /*tile*/, uint32_t /*originTile*/, int32_t /*originType*/,
                                 uint32_t /*currentPlayer*/)
    {
    }
    // 5: an elimination completed, before the eliminated player's tiles,
    // credits and taxis are handed over.
    virtual void OnEliminationCompleted(uint32_t /*eliminator*/, uint32_t /*eliminated*/) {}
    // 6: a turn of the first round starts, before its income is paid.
    virtual void OnTurnPrepared(uint32_t /*player*/) {}
    // 7: a local or computer player's turn time ran out; the turn ends next.
    virtual void OnTurnTimeExpired(uint32_t /*player*/) {}
    // 8: a turn starts, after its income is paid.
    virtual void OnTurnStarted(uint32_t /*player*/) {}
    // 9
    virtual void OnHarvesterBuilt(uint32_t /*tile*/) {}
    // 10: after a ranked upload: the rank on the combined board and the
    // matches played in all.
    virtual void OnOverallRatingChanged(uint32_t /*rank*/, uint32_t /*matches*/) {}
    // 11: the same for the board of the match's player count (2-4).
    virtual void OnSizeRatingChanged(uint32_t /*playerCount*/, uint32_t /*rank*/, uint32_t /*matches*/) {}
    // 12: an elimination starts.
    virtual void OnPlayerEliminated(uint32_t /*eliminator*/, uint32_t /*eliminated*/) {}
    // 13
    virtual void OnShellsBuilt(uint32_t /*tile*/) {}
    // 14
    virtual void OnCannonBuilt(uint32_t /*tile*/) {}
    // 15: a post-game page was entered.
    virtual void OnPostGameShown() {}
    // 16: a tutorial match is over.
    virtual void OnMatchOver(uint32_t /*winner*/) {}
    // 17: the walkers of a move arrived.
    virtual void OnUnitsMoved(uint32_t /*sourceTile*/, uint32_t /*targetTile*/, bool /*byCarrier*/) {}
    // 18: a shell landed and the eliminations were checked.
    virtual void OnShellLanded(uint32_t /*sourceTile*/, uint32_t /*targetTile*/) {}
    // 19
    virtual void OnManualHarvest(uint32_t /*player*/) {}
    // 20
    virtual void OnArmoryBuilt(uint32_t /*tile*/) {}
    // 21: a tutorial level's match begins (its intro has ended).
    virtual void OnTutorialStarted() {}
    // 22: 0 the information page's continue, 1 the warning page's button,
    // 2 the fail popup's button.
    virtual void OnTutorialPopupClosed(uint32_t /*choice*/) {}
    // 23: the cursor picks tile this frame, before its height is shown.
    virtual void OnTileHeightChecked(uint32_t /*tile*/) {}
    // 24: end turn was pressed in a tutorial match.
    virtual void OnEndTurnPressed() {}
    // 25: a HUD button event, before it is handled.
    virtual void OnHudButton(const String& /*buttonName*/) {}
    // 26 and 27: an automatic harvest of all harvesters starts and ends.
    virtual void OnAutoHarvestStarted(uint32_t /*player*/) {}
    virtual void OnAutoHarvestFinished(uint32_t /*player*/) {}
};
