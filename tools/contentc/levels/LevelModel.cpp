/*
 * Looks up tiles by grid position, and levels by name or by the order the room, campaign and
 * tutorial lists use.
 */
#include "tools/contentc/levels/LevelModel.h"

namespace ContentLevels
{

const TileRecord* LevelMap::TileAt(int column, int row) const
{
    // Positions off the board have no tile.
    if (column < 0 || row < 0 || column >= columns || row >= rows)
    {
        return nullptr;
    }
    return TileByIndex(LinearIndex(column, row));
}

const TileRecord* LevelMap::TileByIndex(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= tiles.size())
    {
        return nullptr;
    }
    const TileRecord& tile = tiles[static_cast<size_t>(index)];
    // Returns null when the record's stored position does not map back to this index.
    return LinearIndex(tile.column, tile.row) == index ? &tile : nullptr;
}

// The first map with this name wins.
const LevelMap* LevelSet::FindMap(const std::string& name) const
{
    for (const LevelMap& map : maps)
    {
        if (map.name == name)
        {
            return &map;
        }
    }
    return nullptr;
}

// Rooms come first, then the campaign, then the tutorial. Names without a map are skipped, and a
// level named in several lists appears once for each.
std::vector<const LevelMap*> LevelSet::LevelOrder() const
{
    std::vector<const LevelMap*> order;
    auto add = [&](const std::string& name)
    {
        if (const LevelMap* map = FindMap(name))
        {
            order.push_back(map);
        }
    };
    for (const RoomEntry& room : rooms)
    {
        add(room.level);
    }
    for (const CampaignEntry& entry : campaign)
    {
        add(entry.level);
    }
    for (const TutorialEntry& entry : tutorial)
    {
        add(entry.level);
    }
    return order;
}

} // namespace ContentLevels
