#pragma once

#include <cstdint>

// The colour each faction shows in the HUD (0xAARRGGBB): 0 kangaroo, 1
// empire, 2 pirates, 3 cartel; any other index wraps. They are the "main"
// swatches of the board's palette (content/world/palette.json), so a player
// has one colour on the board, in the HUD and on the front-end pages.
uint32_t FactionColour(uint32_t faction);
