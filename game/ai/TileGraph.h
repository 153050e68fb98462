#pragma once

#include "Core/List.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "game/ai/AiLimits.h"

#include <cstdint>
#include <unordered_map>

class TileDistances;

// Why a tile name could not be placed in the graph.
enum class TileNameResult : uint8_t
{
    Ok = 0,
    NotNumbered,      // the last three characters are not all digits
    NumberOutOfRange, // the number is outside 1..121
    NumberTaken,      // another position already carries the same number
};

// Readable text of a TileNameResult, for load and export errors.
const char* DescribeTileNameResult(TileNameResult result);

struct TileGraphPosition
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// One board position as the computer player sees it.
struct TileGraphNode
{
    String name;
    // Graph indices of the neighbouring positions, in direction order N, NE, SE, S,
    // SW, NW, only the directions that exist on the board.
    List<int32_t> neighbours;
    // The tile's place in the planner's layout, written by the match export.
    TileGraphPosition position;
};

// The board as a graph of at most 121 tiles numbered by their level names (the name
// ending in 017 is graph index 16). The match builds one per board and shares it
// with every snapshot; after the build it is only read, except that the export
// rewrites the node positions with the same values on the main thread.
class TileGraph
{
public:
    TileGraph();
    ~TileGraph();
    TileGraph(const TileGraph&) = delete;
    TileGraph& operator=(const TileGraph&) = delete;

    // Index of the name, adding the tile when it is new. Returns -1 and adds nothing
    // when the name does not end in a number 001..121 or its number already belongs
    // to another name; LastError() then says which.
    int32_t AddTile(const String& name);

    // Index of a name in the graph, -1 when absent.
    int32_t IndexOf(const String& name) const;

    // The node of an index 0..120, growing the node vector to index + 1 when
    // needed; null for any other index.
    TileGraphNode* GetNode(int32_t index);
    const TileGraphNode& Node(int32_t index) const { return m_nodes[static_cast<size_t>(index)]; }

    // Number of tiles: the highest index + 1.
    int32_t GetTileCount() const { return static_cast<int32_t>(m_nodes.Size()); }

    const List<int32_t>& Neighbours(int32_t index) const
    {
        return m_nodes[static_cast<size_t>(index)].neighbours;
    }

    // Removes all nodes and names.
    void Clear();

    // A new graph with the same tiles, names and neighbours that shares nothing
    // with this one (its hop table is built again on first use), for a thread that
    // must not touch the counts of this graph.
    SharedPtr<TileGraph> Clone() const;

    // The hop table and cannon-range sets, built on the first call.
    const TileDistances& GetDistances() const;

    TileNameResult LastError() const { return m_lastError; }

    // Graph index of a level tile name: its last three characters as a decimal
    // number, minus one.
    static TileNameResult ParseTileIndex(const String& name, int32_t& index);

private:
    // Graph index by the StringId value of the tile name.
    std::unordered_map<uint64_t, int32_t> m_indexTable;
    Vector<SharedPtr<String>> m_names;
    Vector<TileGraphNode> m_nodes;
    mutable OwnerPtr<TileDistances> m_distances;
    TileNameResult m_lastError = TileNameResult::Ok;
};
