/*
 * Holds the quality level in a file-scope integer; any value is stored unchecked.
 */
#include "Particles/ParticleQualityLevel.h"

namespace
{

int s_level = 0;

} // namespace

int SetParticleQualityLevel(int level)
{
    s_level = level;
    return level;
}

int GetParticleQualityLevel()
{
    return s_level;
}
