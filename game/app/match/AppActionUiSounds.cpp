/*
 * Resolves a build sound's tile index through the context's match grid, then plays the sound for
 * the owner's faction at the tile's anchor, together with whether the tile holds soldiers;
 * purchase sounds go straight to the UI sounds.
 */
#include "game/app/match/AppActionUiSounds.h"

#include "Math/Vector3.h"
#include "game/audio/UiSounds.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void AppActionUiSounds::PlayBuildSound(uint32_t tileIndex, uint32_t kind)
{
    MatchFacade* match = m_context != nullptr ? m_context->GetMatch() : nullptr;
    MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    Tile* tile = grid != nullptr ? grid->TileByIndex(tileIndex) : nullptr;
    if (tile == nullptr)
        return;
    // A negative owner gets no player lookup, and faction -1 is passed on; without a world view
    // the sound is placed at Vector3().
    const int32_t owner = tile->GetOwner();
    const Player* player = owner >= 0 ? match->GetPlayer(static_cast<uint32_t>(owner)) : nullptr;
    const int32_t faction = player != nullptr ? player->GetFaction() : -1;
    const WorldView* view = m_context->GetWorldView();
    const Vector3 position = view != nullptr ? view->GetTileAnchorPosition(*tile) : Vector3();
    ::PlayBuildSound(faction, kind, tile->GetTotalSoldiers() != 0, position);
}

// The :: calls the free function, not this override.
void AppActionUiSounds::PlayPurchaseSound(uint32_t item)
{
    ::PlayPurchaseSound(item);
}
