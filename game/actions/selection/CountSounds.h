#pragma once

#include <cstdint>

class ActionAudio;

// The interface sound of a changed count: a single step plays the increase or
// decrease sound; a jump plays the minimum sound when 1 was asked for, else
// the maximum sound. Nothing plays when the clamped count did not change.
void PlayCountChangeSound(ActionAudio& audio, uint32_t before, uint32_t after, bool single, int32_t asked);

// A count from an event, which may come from a peer: never below 0.
uint32_t RequestedCount(int32_t count);
