/*
 * Turns level tile names into fixed graph indices taken from the name's last three digits, and
 * keeps one node per index with its neighbours and layout position. AddTile parses and checks the
 * name, claims the node, then records the name in the StringId lookup table and in the name
 * vector. GetDistances builds the hop table from the graph as it stands on its first call, so
 * tiles and neighbours should be complete before anything asks for it.
 */
#include "game/ai/TileGraph.h"

#include "game/ai/TileDistances.h"

#include "Core/StringId.h"

const char* DescribeTileNameResult(TileNameResult result)
{
    switch (result)
    {
    case TileNameResult::Ok:
        return "ok";
    case TileNameResult::NotNumbered:
        return "tile name does not end in a three-digit number";
    case TileNameResult::NumberOutOfRange:
        return "tile number is outside 001..121";
    case TileNameResult::NumberTaken:
        return "two board positions carry the same tile number";
    }
    return "unknown tile name error";
}

TileGraph::TileGraph() = default;

TileGraph::~TileGraph() = default;

TileNameResult TileGraph::ParseTileIndex(const String& name, int32_t& index)
{
    // index reads -1 on every failure, so a caller that ignores the result still gets no usable
    // index.
    index = -1;
    const size_t size = name.Size();
    if (size < 3)
    {
        return TileNameResult::NotNumbered;
    }
    int32_t number = 0;
    // Only the last three characters count: "Tile017" gives 17 and index 16, "Tile000" gives 0 and
    // fails the range check, and "Tile17" ends in "e17" and is NotNumbered.
    for (size_t i = size - 3; i < size; ++i)
    {
        const char c = name.CStr()[i];
        if (c < '0' || c > '9')
        {
            return TileNameResult::NotNumbered;
        }
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > kMaxTiles)
    {
        return TileNameResult::NumberOutOfRange;
    }
    index = number - 1;
    return TileNameResult::Ok;
}

int32_t TileGraph::AddTile(const String& name)
{
    // A name that is already placed returns its index at once and clears the last error, so adding
    // it again does no harm.
    const int32_t found = IndexOf(name);
    if (found >= 0)
    {
        m_lastError = TileNameResult::Ok;
        return found;
    }
    int32_t index = -1;
    m_lastError = ParseTileIndex(name, index);
    if (m_lastError != TileNameResult::Ok)
    {
        return -1;
    }
    // Cannot be null here, because ParseTileIndex succeeds only for 0..kMaxTiles-1; it also grows
    // the node vector, so the tile count becomes at least index + 1.
    TileGraphNode* node = GetNode(index);
    if (!node->name.IsEmpty())
    {
        // Two positions would share one record and one set of neighbours.
        m_lastError = TileNameResult::NumberTaken;
        return -1;
    }
    node->name = name;
    m_indexTable.Insert(StringId(name).GetValue(), index);
    if (m_names.Size() < static_cast<size_t>(index) + 1)
    {
        m_names.Resize(static_cast<size_t>(index) + 1);
    }
    m_names[static_cast<size_t>(index)] = MakeShared<String>(name);
    return index;
}

int32_t TileGraph::IndexOf(const String& name) const
{
    const int32_t* index = m_indexTable.Find(StringId(name).GetValue());
    return index == nullptr ? -1 : *index;
}

TileGraphNode* TileGraph::GetNode(int32_t index)
{
    if (index < 0 || index >= kMaxTiles)
    {
        return nullptr;
    }
    if (m_nodes.Size() < static_cast<size_t>(index) + 1)
    {
        m_nodes.Resize(static_cast<size_t>(index) + 1);
    }
    return &m_nodes[static_cast<size_t>(index)];
}

void TileGraph::Clear()
{
    m_nodes.Clear();
    m_indexTable = HashMap<uint64_t, int32_t>();
    m_names.Clear();
    m_distances.Reset();
}

SharedPtr<TileGraph> TileGraph::Clone() const
{
    SharedPtr<TileGraph> copy = MakeShared<TileGraph>();
    copy->m_indexTable = m_indexTable;
    copy->m_names.Resize(m_names.Size());
    // Each name gets a new string of its own, so the copy holds no pointer into this graph's
    // names.
    for (size_t i = 0; i < m_names.Size(); ++i)
    {
        if (m_names[i])
        {
            copy->m_names[i] = MakeShared<String>(*m_names[i]);
        }
    }
    copy->m_nodes = m_nodes;
    copy->m_lastError = m_lastError;
    // A hop table built already is copied rather than built again; one not built
    // yet is left to the copy, so this graph is only read.
    if (m_distances)
    {
        copy->m_distances.Reset(new TileDistances(*m_distances, *copy));
    }
    return copy;
}

const TileDistances& TileGraph::GetDistances() const
{
    if (!m_distances)
    {
        // The table is owned here and is dropped again by Clear; a const graph may still fill it
        // because the pointer is mutable.
        m_distances.Reset(new TileDistances(*this));
    }
    return *m_distances;
}
