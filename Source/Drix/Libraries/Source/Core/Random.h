#pragma once

// Everyday random picks of the presentation, the menus and the online rooms,
// drawn from the C runtime generator (values 0 to 32767). Online peers seed it
// with the match's shared seed and must draw the same values, so both
// functions are exact functions of the generator's output.

// A uniform integer from a to b inclusive (a <= b): a + trunc(r / 32768 * (b - a + 1)).
int RandomInt(int a, int b);

// A float from a to b, both ends reachable: a + r / 32767 * (b - a).
float RandomFloat(float a, float b);
