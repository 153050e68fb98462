#pragma once

#include "Core/String.h"
#include "Core/Vector.h"
#include "game/ai/TileGraph.h"

#include <cstdint>

class AIWorld;
class AiMatchView;
struct AiMatchTile;
struct AiTileRecord;

// Outcome of building the board graph or exporting a snapshot. A level whose tile
// names cannot be numbered, or a player the snapshot has no slot for, is rejected
// as a whole.
struct AiExportResult
{
    enum Code : uint8_t
    {
        Ok = 0,
        BadTileName, // see tileError and tileName
        BadPlayerId, // a player id outside 0..3
    };

    Code code = Ok;
    TileNameResult tileError = TileNameResult::Ok;
    String tileName;

    bool IsOk() const { return code == Ok; }
    // One line for the log: what failed and on which name.
    String Describe() const;
};

// Builds the graph of the board into an emptied `graph` and fills `indexTable` with
// the board tile id of every graph index (the match keeps it to turn graph indices
// back into tiles). The hop table is built before returning, so the graph is
// complete before any snapshot shares it.
AiExportResult BuildTileGraph(TileGraph& graph, const AiMatchView& board, Vector<uint32_t>& indexTable);

// Fills one tile record and its node position. The active player's own tiles carry
// the per-turn fields; other tiles have them 0.
void ExportTile(AiTileRecord& record, TileGraphNode& node, const AiMatchTile& tile, uint32_t column,
                uint32_t row, uint32_t boardHeight, uint32_t currentPlayer);

// Fills the snapshot from the match. The target is made on the match's graph.
AiExportResult ExportMatchToAiWorld(AIWorld& target, const AiMatchView& match);
