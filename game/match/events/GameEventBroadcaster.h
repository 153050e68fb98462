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

    void OnTurnPrepared(uint32_t playerIndex) override;
    void OnTurnTimeExpired(uint32_t playerIndex) override;
    void OnTurnStarted(uint32_t playerIndex) override;
    void OnUpdate() override;
    void OnMatchOver(uint32_t winner) override;
    void OnTutorialPopupClosed(uint32_t choice) override;
    void OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                         uint32_t currentPlayer) override;

private:
    Vector<SharedPtr<GameEventListener>> m_listeners;
};
