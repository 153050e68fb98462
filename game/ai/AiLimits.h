#pragma once

#include <cstdint>

// Fixed sizes of the computer player's board model. Tiles are addressed by graph
// index 0..kMaxTiles-1 (the number at the end of the tile's level name minus one);
// player slot 0 is the neutral owner, slots 1..4 are player ids 0..3.
constexpr int32_t kMaxTiles = 121;
constexpr int32_t kNoTile = 121;
constexpr int32_t kUnreachableHops = 122;
constexpr int32_t kMaxPlayerSlots = 5;
constexpr int32_t kNoPlayer = 5;
