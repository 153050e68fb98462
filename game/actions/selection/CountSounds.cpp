/*
 * Provides helpers shared by the count actions: one chooses the interface sound for a changed
 * count, the other turns an event's signed count into an unsigned one.
 */
#include "game/actions/selection/CountSounds.h"

#include "Core/StringId.h"
#include "game/actions/services/ActionAudio.h"

void PlayCountChangeSound(ActionAudio& audio, uint32_t before, uint32_t after, bool single, int32_t asked)
{
    // Compares the clamped counts, so a request that changed nothing is silent.
    if (before == after)
        return;
    const char* name = nullptr;
    if (single)
        name = after < before ? "interface_unitmode_decrease_units" : "interface_unitmode_increase_units";
    else
        name = asked == 1 ? "interface_unitmode_set_min_units" : "interface_unitmode_set_max_units";
    audio.Play1D(StringId(name), 1.0f);
}

uint32_t RequestedCount(int32_t count)
{
    // Example: -3 gives 0, 0 gives 0, and 5 gives 5.
    return count > 0 ? static_cast<uint32_t>(count) : 0u;
}
