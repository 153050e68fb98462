/*
 * Looks up a faction's HUD colour in a fixed four-entry table. The index wraps modulo 4, so
 * faction 6 gives entry 2.
 */
#include "game/ui/FactionColours.h"

namespace
{
constexpr uint32_t kFactionColours[4] = {0xFFEC9E22, 0xFF2E5CCE, 0xFFB21E2A, 0xFFC636AA};
} // namespace

uint32_t FactionColour(uint32_t faction)
{
    return kFactionColours[faction % 4];
}
