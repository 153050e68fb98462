/*
 * Builds statistic descriptors and appends reported values, with one descriptor kept per
 * caller-held slot.
 */
#include "game/network/connection/NetworkStatistic.h"

NetworkStatistic::NetworkStatistic(const char* name, const char* group, const char* description,
                                   const char* unit)
    : m_name(name), m_group(group), m_description(description), m_unit(unit), m_nameId(name), m_groupId(group)
{
}

void AppendNetworkStatistic(NetworkStatisticList& list, SharedPtr<NetworkStatistic>& descriptor,
                            const NetworkStatisticText& text, const char* group, float value)
{
    // Only the first call for a slot creates the descriptor, so texts or groups passed later for
    // that slot are ignored.
    if (descriptor.IsNull())
        descriptor = MakeShared<NetworkStatistic>(text.name, group, text.description, text.unit);
    NetworkStatisticValue entry;
    entry.statistic = descriptor;
    entry.value = value;
    list.PushBack(entry);
}
