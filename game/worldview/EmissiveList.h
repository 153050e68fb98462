#pragma once

#include <cstdint>

// The three kinds of night light a tile can show, each with its own list of
// tiles in the world view and its own night flag on the tile's visual.
enum class EmissiveList : uint32_t
{
    Harvester = 0,
    Building = 1,
    Walker = 2,
};
constexpr uint32_t kEmissiveListCount = 3;
