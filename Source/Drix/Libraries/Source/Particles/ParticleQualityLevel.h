#pragma once

// The process-wide particle quality level: 0 low, 1 medium, 2 high (0 at
// program start). Child emitters thin out and low-resolution emitters get a
// reduced-resolution pass at levels 0 and 1; any other value acts like 2.

// Stores the level and returns it.
int SetParticleQualityLevel(int level);
int GetParticleQualityLevel();
