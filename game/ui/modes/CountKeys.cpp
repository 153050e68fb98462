/*
 * Reads the amount inputs the counting modes share: a signed step from the wheel or the amount
 * keys, and a pressed digit.
 */
#include "game/ui/modes/CountKeys.h"

#include <algorithm>
#include <cmath>

#include "game/ui/input/InputController.h"

bool ReadAmountStep(const InputController& input, int32_t& step)
{
    if (input.HasWheelMoved())
    {
        // A fraction of a notch still counts as one; no count goes past 16,
        // so neither need the notches.
        float delta = input.GetWheelDelta();
        // Example: 0.3 rounds to 0 and becomes 1, -2.6 gives -3, and a non-finite delta counts as
        // 0 and passes on to the keys.
        if (!std::isfinite(delta))
            delta = 0.0f;
        delta = std::clamp(delta, -16.0f, 16.0f);
        step = static_cast<int32_t>(std::lround(delta));
        if (step == 0 && delta != 0.0f)
            step = delta > 0.0f ? 1 : -1;
        if (step != 0)
            return true;
    }
    if (input.IsActionPressed(InputAction::DecreaseAmount))
    {
        step = -1;
        return true;
    }
    if (input.IsActionPressed(InputAction::IncreaseAmount))
    {
        step = 1;
        return true;
    }
    return false;
}

bool ReadDigit(const InputController& input, uint32_t lowest, uint32_t& digit)
{
    // Digit actions run consecutively from Digit0; the lowest pressed digit wins.
    for (uint32_t d = lowest; d <= 9; ++d)
    {
        if (input.IsActionPressed(InputAction::Digit0 + d))
        {
            digit = d;
            return true;
        }
    }
    return false;
}
