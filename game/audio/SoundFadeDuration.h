#pragma once

#include <cstdint>

// The fade times of the sound users, by kind: 1 soundtrack cross-fades 6 s,
// 2 movement transition fade-in 2 s, 3 its fade-out 3.5 s, 4 rumble fade-in
// 1 s, 5 rumble fade-out 3 s, 6 the opening flight's sound fade-out 1 s;
// any other kind 0.3 s.
float SoundFadeDuration(uint32_t kind);
