/*
 * Builds a cannon's fire animation name from the faction prefix and building, then appends a
 * sector suffix for the cases that have per-sector tables. The first sector containing the yaw
 * supplies the suffix numbers and the turret's displacement sign.
 */
#include "game/worldview/flight/CannonFireAnimation.h"

#include "game/worldview/WorldContentCatalogue.h"

#include <cstdio>
#include <cstring>

namespace
{
// A sector of the aim (lower bound exclusive, upper inclusive; a sector that
// wraps past 360 has low > high) and the animation's suffix numbers.
struct Sector
{
    // Exclusive lower bound in degrees.
    float low;
    float high;
    int a;
    int b;
    int32_t displacement;
};

// Four sectors that cover the full circle; the first one wraps past 360.
constexpr Sector kPirateSectors[] = {
    {340.0f, 20.0f, 20, -20, 0},
    {20.0f, 160.0f, -20, -160, -1},
    {160.0f, 200.0f, 160, 200, 0},
    {200.0f, 340.0f, 20, 160, 1},
};
constexpr Sector kKangarooCombinedSectors[] = {
    {300.0f, 60.0f, -60, 60, 0},
    {60.0f, 180.0f, -60, -180, 0},
    {180.0f, 300.0f, 60, 180, 0},
};

// For the wrapping sector 340 to 20, yaw 350 and yaw 10 are inside, and yaw 340 falls to the
// sector ending there.
bool InSector(const Sector& sector, float y)
{
    if (sector.low > sector.high)
        return y > sector.low || y <= sector.high;
    return y > sector.low && y <= sector.high;
}
} // namespace

CannonFireAnimation CannonFireAnimation::Choose(uint32_t faction, const char* building, float yawDegrees)
{
    char name[128];
    std::snprintf(name, sizeof(name), "%s_%s_fire_anim", WorldContentCatalogue::FactionPrefix(faction),
                  building);
    const Sector* sectors = nullptr;
    size_t count = 0;
    // Every other faction and building gets no suffix and a displacement of 0.
    if (faction == 2)
    {
        sectors = kPirateSectors;
        count = sizeof(kPirateSectors) / sizeof(kPirateSectors[0]);
    }
    else if (faction == 0 && std::strcmp(building, "cannonbarrack") == 0)
    {
        sectors = kKangarooCombinedSectors;
        count = sizeof(kKangarooCombinedSectors) / sizeof(kKangarooCombinedSectors[0]);
    }
    CannonFireAnimation chosen;
    for (size_t i = 0; i < count; ++i)
    {
        if (!InSector(sectors[i], yawDegrees))
            continue;
        const size_t used = std::strlen(name);
        // For faction 2 at yaw 90 this appends "_-20_-160" and sets a displacement of -1; snprintf
        // truncates at the 128-byte buffer.
        std::snprintf(name + used, sizeof(name) - used, "_%d_%d", sectors[i].a, sectors[i].b);
        chosen.displacement = sectors[i].displacement;
        break;
    }
    chosen.name = String(name);
    return chosen;
}
