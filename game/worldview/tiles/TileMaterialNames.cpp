/*
 * Builds material names from fixed patterns by passing the prefix and state words to Format
 * placeholders.
 */
#include "game/worldview/tiles/TileMaterialNames.h"

#include "Core/Format.h"
#include "game/worldview/WorldContentCatalogue.h"

namespace
{
template <class... Args> String Text(const char* pattern, const Args&... args)
{
    Format format(pattern);
    (format << ... << args);
    return String(format.CStr());
}
} // namespace

namespace TileMaterialNames
{
String LayerMaterial(uint32_t layers, uint32_t theme)
{
    // Only exactly one layer counts as cracked; zero layers and two or more use the non-cracked
    // material.
    return Text("{0}{1}", layers == 1 ? "cracked_tile_material" : "non_cracked_tile_material",
                WorldContentCatalogue::ThemeSuffix(theme));
}

String PartMaterial(const char* prefix, const char* part, bool active, bool night)
{
    // An inactive part ignores night: "p_walker_inactive" day or night for prefix "p".
    const char* look = !active ? "inactive" : night ? "nighttime" : "daytime";
    return Text("{0}_{1}_{2}", prefix, part, look);
}

String CannonBarrackMaterial(const char* prefix, bool cannonActive, bool barrackActive, bool night)
{
    const char* time = night ? "nighttime" : "daytime";
    if (cannonActive && barrackActive)
        return Text("{0}_cannonbarrack_{1}", prefix, time);
    // With prefix "p" by day an active cannon beside a used barrack gives
    // "p_cannonbarrack_daytime_inactive"; with both used, "p_cannonbarrack_inactive" at any time.
    if (cannonActive)
        return Text("{0}_cannonbarrack_{1}_inactive", prefix, time);
    if (barrackActive)
        return Text("{0}_cannonbarrack_inactive_{1}", prefix, time);
    return Text("{0}_cannonbarrack_inactive", prefix);
}
} // namespace TileMaterialNames
