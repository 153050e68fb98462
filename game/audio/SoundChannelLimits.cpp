/*
 * Keeps a map from record name ids to channel limits, created on first use. Registration never
 * overwrites an entry, and a lookup that misses leaves the out value untouched.
 */
#include "game/audio/SoundChannelLimits.h"

#include "Core/HashMap.h"

namespace
{

HashMap<StringId, uint32_t>& Limits()
{
    static HashMap<StringId, uint32_t> s_limits;
    return s_limits;
}

} // namespace

void RegisterSoundChannelLimit(StringId recordKey, uint32_t limit)
{
    if (!Limits().Contains(recordKey))
        Limits().Insert(recordKey, limit);
}

bool FindSoundChannelLimit(StringId recordKey, uint32_t& limit)
{
    const uint32_t* found = Limits().Find(recordKey);
    if (found == nullptr)
        return false;
    limit = *found;
    return true;
}

void ClearSoundChannelLimits()
{
    Limits() = HashMap<StringId, uint32_t>();
}
