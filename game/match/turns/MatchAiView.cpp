/*
 * Answers the computer player's questions about the board, players and match by reading
 * MatchFacade on every call, with nothing cached, so each answer reflects the match at that
 * moment. Tile queries address the map grid by column and row. When the grid or the tile is
 * missing they fall back to default values: zero sizes, empty names, a default tile, or the asked
 * position itself.
 */
#include "game/match/turns/MatchAiView.h"

#include "game/match/turns/MatchFacade.h"

uint32_t MatchAiView::GetWidth() const
{
    const MapGrid* grid = m_match.GetMapGrid();
    return grid != nullptr ? grid->GetWidth() : 0;
}

uint32_t MatchAiView::GetHeight() const
{
    const MapGrid* grid = m_match.GetMapGrid();
    return grid != nullptr ? grid->GetHeight() : 0;
}

String MatchAiView::GetTileName(uint32_t column, uint32_t row) const
{
    const MapGrid* grid = m_match.GetMapGrid();
    const Tile* tile = grid != nullptr ? grid->TileAt({column, row}) : nullptr;
    return tile != nullptr ? tile->GetName() : String();
}

AiMatchTile MatchAiView::GetTile(uint32_t column, uint32_t row) const
{
    AiMatchTile result;
    const MapGrid* grid = m_match.GetMapGrid();
    const Tile* tile = grid != nullptr ? grid->TileAt({column, row}) : nullptr;
    // A missing grid or no tile at that position returns a default AiMatchTile.
    if (tile == nullptr)
        return result;
    result.index = tile->GetIndex();
    result.layers = tile->GetLayers();
    result.owned = tile->IsOwned();
    result.owner = static_cast<uint32_t>(tile->GetOwner());
    result.totalSoldiers = tile->GetTotalSoldiers();
    result.activeSoldiers = tile->GetActiveSoldiers();
    result.soldiersBuiltThisTurn = tile->GetSoldiersBuiltThisTurn();
    result.hasHarvester = tile->HasHarvester();
    // Each active flag is read only after its has-test, so a tile without that building reports it
    // inactive. Cannon activity and shell counts keep their defaults unless a cannon is present.
    result.harvesterActive = tile->HasHarvester() && tile->IsHarvesterActive();
    result.hasBarrack = tile->HasBarrack();
    result.barrackActive = tile->HasBarrack() && tile->IsBarrackActive();
    result.hasCannon = tile->HasCannon();
    if (tile->HasCannon())
    {
        result.cannonActive = tile->IsCannonActive();
        result.totalShells = tile->GetTotalShells();
        result.activeShells = tile->GetActiveShells();
    }
    return result;
}

bool MatchAiView::HasNeighbour(uint32_t column, uint32_t row, uint32_t direction) const
{
    const MapGrid* grid = m_match.GetMapGrid();
    return grid != nullptr && grid->HasNeighbour(grid->TileAt({column, row}), direction);
}

void MatchAiView::GetNeighbour(uint32_t column, uint32_t row, uint32_t direction, uint32_t& neighbourColumn,
                               uint32_t& neighbourRow) const
{
    const MapGrid* grid = m_match.GetMapGrid();
    const Tile* neighbour =
        grid != nullptr ? grid->GetNeighbour(grid->TileAt({column, row}), direction) : nullptr;
    // When there is no grid or GetNeighbour yields null, the outputs are the given column and row.
    // Example: asking from (0, 3) with no neighbour in that direction returns (0, 3).
    const TilePosition position = neighbour != nullptr ? neighbour->GetPosition() : TilePosition{column, row};
    neighbourColumn = position.column;
    neighbourRow = position.row;
}

uint64_t MatchAiView::GetSeed() const
{
    return m_match.GetBehaviourSeed();
}

float MatchAiView::GetGameTime() const
{
    return m_match.GetGameTime();
}

int32_t MatchAiView::GetRound() const
{
    return static_cast<int32_t>(m_match.GetRoundCount());
}

uint32_t MatchAiView::GetCurrentPlayer() const
{
    return m_match.GetCurrentPlayer();
}

uint32_t MatchAiView::GetPlayerCount() const
{
    return m_match.GetPlayerCount();
}

AiMatchPlayer MatchAiView::GetPlayer(uint32_t order) const
{
    AiMatchPlayer result;
    // An empty slot returns the order as its id, with the other fields at their defaults.
    result.id = order;
    if (const Player* player = m_match.GetPlayer(order))
    {
        result.id = static_cast<uint32_t>(player->GetId());
        result.credits = player->GetCredits();
        result.taxisAvailable = static_cast<int32_t>(player->GetTaxisAvailable());
        result.taxis = player->GetTaxis();
        // When IsLocalTurnByComputer holds for the player, the reported difficulty is kAiExpert
        // whatever his own setting is. Every other player reports his stored difficulty.
        result.aiDifficulty = m_match.IsLocalTurnByComputer(*player) ? kAiExpert : player->GetAiDifficulty();
    }
    return result;
}
