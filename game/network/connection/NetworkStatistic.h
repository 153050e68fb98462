#pragma once

#include "Core/List.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/StringId.h"

// NetworkStatistic: the descriptor of one quantity a connection layer reports.
// Each reporting class keeps one descriptor per key, shared by all its
// instances.
class NetworkStatistic
{
public:
    NetworkStatistic(const char* name, const char* group, const char* description, const char* unit);

    const String& GetName() const { return m_name; }
    const String& GetGroup() const { return m_group; }
    const String& GetDescription() const { return m_description; }
    const String& GetUnit() const { return m_unit; }
    StringId GetNameId() const { return m_nameId; }
    StringId GetGroupId() const { return m_groupId; }

private:
    String m_name;
    String m_group;
    String m_description;
    String m_unit;
    StringId m_nameId;
    StringId m_groupId;
};

// One entry of a statistics list: the descriptor and its value at the report.
struct NetworkStatisticValue
{
    SharedPtr<NetworkStatistic> statistic;
    float value = 0.0f;
};

using NetworkStatisticList = List<NetworkStatisticValue>;

// The texts of one statistic a class reports.
struct NetworkStatisticText
{
    const char* name;
    const char* description;
    const char* unit;
};

// Appends an entry for descriptor, creating the descriptor from text and group
// on the class's first report.
void AppendNetworkStatistic(NetworkStatisticList& list, SharedPtr<NetworkStatistic>& descriptor,
                            const NetworkStatisticText& text, const char* group, float value);
