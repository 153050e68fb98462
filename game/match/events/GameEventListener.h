#pragma once

#include <cstdint>

// GameEventListener: the match listener. The trackers of progress, titles and
// achievements and the tutorial scripts implement it; the play state's
// broadcaster forwards every callback but OnMatchWon to them. Every callback
// does nothing by default.
class GameEventListener
{
public:
    virtual ~GameEventListener() = default;

    virtual void OnTurnPrepared(uint32_t /*playerIndex*/) {}
    virtual void OnTurnTimeExpired(uint32_t /*playerIndex*/) {}
    virtual void OnTurnStarted(uint32_t /*playerIndex*/) {}
    // Called once when the intro of a tutorial ends.
    virtual void OnUpdate() {}
    // Delivered directly by the post-game pages, never through the broadcaster.
    virtual void OnMatchWon(uint32_t /*playerIndex*/) {}
    virtual void OnMatchOver(uint32_t /*winner*/) {}
    // The tutorial popup was closed with its centre button (choice 2).
    virtual void OnTutorialPopupClosed(uint32_t /*choice*/) {}
    // A tile collapsed or sank. originTile and originType (1 automatic harvest,
    // 31 fire shell, 37 manual harvest) name the event whose chain caused it;
    // currentPlayer is the player whose turn it is.
    virtual void OnTileDestroyed(uint32_t /*tile*/, uint32_t /*originTile*/, int32_t /*originType*/,
                                 uint32_t /*currentPlayer*/)
    {
    }
};
