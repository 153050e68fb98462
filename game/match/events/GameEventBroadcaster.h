#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/match/events/GameEventListener.h"

// GameEventBroadcaster: the match listener of a running match
// (GameContext::GetListener): passes every callback on to its listeners in
// the order they were added, except OnMatchWon, which the post-game pages
// deliver to each tracker directly.
class GameEventBroadcaster final : public GameEventListener
{
public:
    // Keeps a reference to listener; an empty pointer is ignored.
    void AddListener(const SharedPtr<GameEventListener>& listener);
    size_t GetListenerCount() const { return m_listeners.Size(); }

    void OnUnitsMoveOrdered(uint32_t sourceTile, uint32_t targetTile, bool byCarrier) override;
    void OnShellFired(uint32_t sourceTile, uint32_t targetTile) override;
    void OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                         uint32_t currentPlayer) override;
    void OnEliminationCompleted(uint32_t eliminator, uint32_t eliminated) override;
    void OnTurnPrepared(uint32_t player) override;
    void OnTurnTimeExpired(uint32_t player) override;
    void OnTurnStarted(uint32_t player) override;
    void OnHarvesterBuilt(uint32_t tile) override;
    void OnOverallRatingChanged(uint32_t rank, uint32_t matches) override;
    void OnSizeRatingChanged(uint32_t playerCount, uint32_t rank, uint32_t matches) override;
    void OnPlayerEliminated(uint32_t eliminator, uint32_t eliminated) override;
    void OnShellsBuilt(uint32_t tile) override;
    void OnCannonBuilt(uint32_t tile) override;
    void OnPostGameShown() override;
    void OnMatchOver(uint32_t winner) override;
    void OnUnitsMoved(uint32_t sourceTile, uint32_t targetTile, bool byCarrier) override;
    void OnShellLanded(uint32_t sourceTile, uint32_t targetTile) override;
    void OnManualHarvest(uint32_t player) override;
    void OnArmoryBuilt(uint32_t tile) override;
    void OnTutorialStarted() override;
    void OnTutorialPopupClosed(uint32_t choice) override;
    void OnTileHeightChecked(uint32_t tile) override;
    void OnEndTurnPressed() override;
    void OnHudButton(const String& buttonName) override;
    void OnAutoHarvestStarted(uint32_t player) override;
    void OnAutoHarvestFinished(uint32_t player) override;

private:
    Vector<SharedPtr<GameEventListener>> m_listeners;
};
