/*
 * Fans each match callback out to the listeners it holds, one after another in the order they were
 * added. It holds shared references, so every added listener stays alive at least as long as the
 * broadcaster.
 */
#include "game/match/events/GameEventBroadcaster.h"

void GameEventBroadcaster::AddListener(const SharedPtr<GameEventListener>& listener)
{
    // Empty pointers are dropped here so the loops can call each entry without a check. Adding the
    // same listener twice makes it receive every callback twice.
    if (listener)
        m_listeners.PushBack(listener);
}

void GameEventBroadcaster::OnTurnPrepared(uint32_t playerIndex)
{
    // Same pattern in every forwarder: each listener receives the call with the arguments
    // unchanged.
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTurnPrepared(playerIndex);
}

void GameEventBroadcaster::OnTurnTimeExpired(uint32_t playerIndex)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTurnTimeExpired(playerIndex);
}

void GameEventBroadcaster::OnTurnStarted(uint32_t playerIndex)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTurnStarted(playerIndex);
}

void GameEventBroadcaster::OnUpdate()
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnUpdate();
}

void GameEventBroadcaster::OnMatchOver(uint32_t winner)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnMatchOver(winner);
}

void GameEventBroadcaster::OnTutorialPopupClosed(uint32_t choice)
{
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTutorialPopupClosed(choice);
}

void GameEventBroadcaster::OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                                           uint32_t currentPlayer)
{
    // All four values pass through as given; the broadcaster filters by neither tile nor player.
    for (const SharedPtr<GameEventListener>& listener : m_listeners)
        listener->OnTileDestroyed(tile, originTile, originType, currentPlayer);
}
