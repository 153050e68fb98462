#pragma once

#include <cstdint>

class InputController;

// The amount inputs the counting modes share.

// The wheel's notches this frame (when it moved), else -1 for the decrease
// and +1 for the increase action; false when none of them is present.
bool ReadAmountStep(const InputController& input, int32_t& step);

// The first digit pressed this frame from lowest to 9; false when none.
bool ReadDigit(const InputController& input, uint32_t lowest, uint32_t& digit);
