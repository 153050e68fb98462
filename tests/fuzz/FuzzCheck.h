#pragma once

// Stops the run at once when a harness's invariant does not hold: libFuzzer
// then keeps the input that broke it, and the replay test dies on it.
inline void FuzzCheck(bool holds)
{
    if (!holds)
        __builtin_trap();
}
