#include "game/match/events/GameEventBroadcaster.h"

void GameEventBroadcaster::AddListener(const SharedPtr<GameEventListener>& listener)
{
    if (listener)
        m_listeners.PushBack(listener);
}

void GameEventBroadcaster::OnUnitsMoveOrdered(uint32_t sourceTile, uint32_t targetTile, bool byCarrier)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnUnitsMoveOrdered(sourceTile, targetTile, byCarrier);
}

void GameEventBroadcaster::OnShellFired(uint32_t sourceTile, uint32_t targetTile)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnShellFired(sourceTile, targetTile);
}

void GameEventBroadcaster::OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                                           uint32_t currentPlayer)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTileDestroyed(tile, originTile, originType, currentPlayer);
}

void GameEventBroadcaster::OnEliminationCompleted(uint32_t eliminator, uint32_t eliminated)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnEliminationCompleted(eliminator, eliminated);
}

void GameEventBroadcaster::OnTurnPrepared(uint32_t player)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTurnPrepared(player);
}

void GameEventBroadcaster::OnTurnTimeExpired(uint32_t player)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTurnTimeExpired(player);
}

void GameEventBroadcaster::OnTurnStarted(uint32_t player)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTurnStarted(player);
}

void GameEventBroadcaster::OnHarvesterBuilt(uint32_t tile)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnHarvesterBuilt(tile);
}

void GameEventBroadcaster::OnOverallRatingChanged(uint32_t rank, uint32_t matches)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnOverallRatingChanged(rank, matches);
}

void GameEventBroadcaster::OnSizeRatingChanged(uint32_t playerCount, uint32_t rank, uint32_t matches)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnSizeRatingChanged(playerCount, rank, matches);
}

void GameEventBroadcaster::OnPlayerEliminated(uint32_t eliminator, uint32_t eliminated)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnPlayerEliminated(eliminator, eliminated);
}

void GameEventBroadcaster::OnShellsBuilt(uint32_t tile)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnShellsBuilt(tile);
}

void GameEventBroadcaster::OnCannonBuilt(uint32_t tile)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnCannonBuilt(tile);
}

void GameEventBroadcaster::OnPostGameShown()
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnPostGameShown();
}

void GameEventBroadcaster::OnMatchOver(uint32_t winner)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnMatchOver(winner);
}

void GameEventBroadcaster::OnUnitsMoved(uint32_t sourceTile, uint32_t targetTile, bool byCarrier)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnUnitsMoved(sourceTile, targetTile, byCarrier);
}

void GameEventBroadcaster::OnShellLanded(uint32_t sourceTile, uint32_t targetTile)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnShellLanded(sourceTile, targetTile);
}

void GameEventBroadcaster::OnManualHarvest(uint32_t player)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnManualHarvest(player);
}

void GameEventBroadcaster::OnArmoryBuilt(uint32_t tile)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnArmoryBuilt(tile);
}

void GameEventBroadcaster::OnTutorialStarted()
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTutorialStarted();
}

void GameEventBroadcaster::OnTutorialPopupClosed(uint32_t choice)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTutorialPopupClosed(choice);
}

void GameEventBroadcaster::OnTileHeightChecked(uint32_t tile)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTileHeightChecked(tile);
}

void GameEventBroadcaster::OnEndTurnPressed()
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnEndTurnPressed();
}

void GameEventBroadcaster::OnHudButton(const String& buttonName)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnHudButton(buttonName);
}

void GameEventBroadcaster::OnAutoHarvestStarted(uint32_t player)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnAutoHarvestStarted(player);
}

void GameEventBroadcaster::OnAutoHarvestFinished(uint32_t player)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnAutoHarvestFinished(player);
}
