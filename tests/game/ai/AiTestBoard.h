#pragma once

#include "fakes/FakeAiMatch.h"
#include "game/ai/AIWorld.h"
#include "game/ai/AiExport.h"
#include "game/ai/TileGraph.h"

// A board graph of width x height positions numbered column by column (graph index =
// column x height + row), and snapshots on it with every tile present at three
// layers and neutral.
class AiTestBoard
{
public:
    AiTestBoard(uint32_t width, uint32_t height) : m_height(height), m_graph(MakeShared<TileGraph>())
    {
        FakeAiMatch board(width, height);
        Vector<uint32_t> table;
        BuildTileGraph(*m_graph, board, table);
    }

    int32_t At(uint32_t column, uint32_t row) const { return static_cast<int32_t>(column * m_height + row); }

    const SharedPtr<TileGraph>& Graph() const { return m_graph; }

    // Players occupy slots 1..players, each with `credits`; slot 1 is active.
    AIWorld MakeWorld(int32_t players, int32_t credits = 0) const
    {
        AIWorld world(m_graph);
        for (int32_t t = 0; t < world.GetTileCount(); ++t)
        {
            world.Tile(t).layers = 3;
        }
        world.SetPlayer(0, AIPlayerSlot());
        for (int32_t p = 1; p <= players; ++p)
        {
            AIPlayerSlot slot;
            slot.credits = credits;
            world.SetPlayer(p, slot);
        }
        world.SetActivePlayer(1);
        return world;
    }

private:
    uint32_t m_height;
    SharedPtr<TileGraph> m_graph;
};
