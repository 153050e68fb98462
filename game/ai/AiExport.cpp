/*
 * Turns the match's board and state into the computer player's model. BuildTileGraph walks every
 * board position once, numbers it by its tile name, links it to its board neighbours and keeps the
 * board id of each graph index. ExportMatchToAiWorld then copies the players and every tile into
 * an AIWorld whose graph holds those names, and ExportTile fills each record. Both stop at the
 * first name the graph rejects and report it as an AiExportResult.
 */
#include "game/ai/AiExport.h"

#include "game/ai/AIWorld.h"
#include "game/ai/AiMatchView.h"
#include "game/ai/AiTileRecord.h"

namespace
{

AiExportResult TileNameError(TileNameResult error, const String& name)
{
    AiExportResult result;
    result.code = AiExportResult::BadTileName;
    result.tileError = error;
    result.tileName = name;
    return result;
}

// Record fields are bytes, so larger counts are clamped: 300 soldiers become 255.
uint8_t Byte(uint32_t value)
{
    return static_cast<uint8_t>(value > 255u ? 255u : value);
}

} // namespace

String AiExportResult::Describe() const
{
    switch (code)
    {
    case Ok:
        return String("ok");
    case BadTileName:
    {
        String text("level rejected: ");
        text.Append(DescribeTileNameResult(tileError));
        text.Append(" ('");
        text.Append(tileName);
        text.Append("')");
        return text;
    }
    case BadPlayerId:
        return String("match rejected: a player id is outside 0..3");
    }
    // Reached only for a code outside the enum's three values.
    return String("unknown error");
}

AiExportResult BuildTileGraph(TileGraph& graph, const AiMatchView& board, Vector<uint32_t>& indexTable)
{
    graph.Clear();
    indexTable.Clear();
    // Marks graph indices already given to a visited position, to catch two positions whose names
    // give one index.
    bool placed[kMaxTiles] = {};
    const uint32_t width = board.GetWidth();
    const uint32_t height = board.GetHeight();
    for (uint32_t c = 0; c < width; ++c)
    {
        for (uint32_t r = 0; r < height; ++r)
        {
            const String name = board.GetTileName(c, r);
            const int32_t i = graph.AddTile(name);
            if (i < 0 || placed[i])
            {
                // Two positions with one name would share one node and one record.
                const AiExportResult error =
                    TileNameError(i < 0 ? graph.LastError() : TileNameResult::NumberTaken, name);
                // The graph and table are emptied on failure, so a caller never sees half a board.
                graph.Clear();
                indexTable.Clear();
                return error;
            }
            placed[i] = true;
            // Indices need not arrive in order, so the table grows with zero entries up to index
            // i; a first tile with index 7 makes the table 8 long.
            while (indexTable.Size() < static_cast<size_t>(i) + 1)
            {
                indexTable.PushBack(0);
            }
            indexTable[static_cast<size_t>(i)] = board.GetTile(c, r).index;
            for (uint32_t d = 0; d < 6; ++d)
            {
                if (!board.HasNeighbour(c, r, d))
                {
                    continue;
                }
                uint32_t nc = 0;
                uint32_t nr = 0;
                board.GetNeighbour(c, r, d, nc, nr);
                const String neighbourName = board.GetTileName(nc, nr);
                // The neighbour may not be visited yet, so AddTile is called for its name too and
                // the link uses the index that name gives. A position gets one link for each
                // existing direction, up to six.
                const int32_t j = graph.AddTile(neighbourName);
                if (j < 0)
                {
                    const AiExportResult error = TileNameError(graph.LastError(), neighbourName);
                    graph.Clear();
                    indexTable.Clear();
                    return error;
                }
                graph.GetNode(i)->neighbours.PushBack(j);
            }
        }
    }
    // Called for its side effect of building the hop table; the returned table is not kept here.
    graph.GetDistances();
    return AiExportResult();
}

void ExportTile(AiTileRecord& record, TileGraphNode& node, const AiMatchTile& tile, uint32_t column,
                uint32_t row, uint32_t boardHeight, uint32_t currentPlayer)
{
    // Hex layout at 25 units per step: columns are 0.866 apart and odd columns sit half a row
    // lower. Column 3, row 2 on a board 8 high gives x = 3 x 0.866 x 25 = 64.95 and z = (8 - 2 -
    // 0.5) x 25 = 137.5.
    const float columnX = static_cast<float>(static_cast<double>(column) * 0.866);
    node.position.x = columnX * 25.0f;
    node.position.y = 0.0f;
    node.position.z = static_cast<float>(
        (static_cast<double>(boardHeight) - static_cast<double>(row) - ((column & 1u) != 0 ? 0.5 : 0.0)) *
        25.0);

    // Player index p becomes slot p + 1; unowned tiles get slot 0, the neutral owner.
    const uint32_t owner = tile.owned ? tile.owner + 1 : 0;
    // Compared without the +1 so that an out-of-range current player never matches
    // the neutral owner.
    const bool active = tile.owned && tile.owner == currentPlayer;

    record.layers = Byte(tile.layers);
    record.soldiers = Byte(tile.totalSoldiers);
    record.activeSoldiers = active ? Byte(tile.activeSoldiers) : 0;
    record.soldiersBuiltThisTurn = active ? Byte(tile.soldiersBuiltThisTurn) : 0;
    record.harvester = tile.hasHarvester ? 1 : 0;
    record.harvesterActive = tile.hasHarvester && tile.harvesterActive && active ? 1 : 0;
    record.barrack = tile.hasBarrack ? 1 : 0;
    record.barrackActive = tile.hasBarrack && tile.barrackActive && active ? 1 : 0;
    record.cannon = tile.hasCannon ? 1 : 0;
    record.cannonActive = tile.hasCannon && tile.cannonActive && active ? 1 : 0;
    record.shells = tile.hasCannon ? Byte(tile.totalShells) : 0;
    // A flag, not a count: the simulated end of turn later stores the shell count.
    record.activeShells = tile.hasCannon && tile.activeShells != 0 && active ? 1 : 0;
    // A tile with no layers is gone and keeps no owner, whoever held it.
    record.owner = record.layers > 0 ? Byte(owner) : 0;
}

AiExportResult ExportMatchToAiWorld(AIWorld& target, const AiMatchView& match)
{
    target.Reset();
    // Only the low 32 bits of the seed are kept, reinterpreted as a signed value.
    target.SetBehaviourSeed(static_cast<int32_t>(static_cast<uint32_t>(match.GetSeed() & 0xFFFFFFFFu)));
    target.SetTimeElapsed(static_cast<double>(match.GetGameTime()));
    target.SetRound(match.GetRound());
    // Slot 0 stays active unless the loop below finds the current player among the players.
    target.SetActivePlayer(0);

    const uint32_t current = match.GetCurrentPlayer();
    for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
    {
        const AiMatchPlayer player = match.GetPlayer(i);
        AIPlayerSlot slot;
        slot.credits = player.credits;
        slot.availableTaxis = player.taxisAvailable;
        slot.taxis = player.taxis;
        slot.difficulty = player.aiDifficulty;
        // Ids 0..3 map to slots 1..4; an id of 4 or more has no slot. The export stops here, and
        // the players and values set so far stay in the target.
        if (player.id >= static_cast<uint32_t>(kMaxPlayerSlots - 1))
        {
            AiExportResult result;
            result.code = AiExportResult::BadPlayerId;
            return result;
        }
        target.SetPlayer(static_cast<int32_t>(player.id) + 1, slot);
        if (player.id == current)
        {
            target.SetActivePlayer(static_cast<int32_t>(player.id) + 1);
        }
    }

    TileGraph& graph = target.GetGraph();
    const uint32_t width = match.GetWidth();
    const uint32_t height = match.GetHeight();
    for (uint32_t c = 0; c < width; ++c)
    {
        for (uint32_t r = 0; r < height; ++r)
        {
            const String name = match.GetTileName(c, r);
            // The target shares the graph BuildTileGraph filled, so AddTile gives each name's
            // existing index; a negative result still ends the export.
            const int32_t i = graph.AddTile(name);
            if (i < 0)
            {
                return TileNameError(graph.LastError(), name);
            }
            ExportTile(target.Tile(i), *graph.GetNode(i), match.GetTile(c, r), c, r, height, current);
        }
    }
    // The records changed wholesale, so tile sets cached from the old state are dropped.
    target.ResetTileSets();
    return AiExportResult();
}
