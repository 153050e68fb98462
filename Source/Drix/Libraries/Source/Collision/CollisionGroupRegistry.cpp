/*
 * Owns a world's CollisionGroup records, keyed by name value, and hands out bits in registration
 * order. The all-groups filter collects each bit handed out.
 */
#include "Collision/CollisionGroupRegistry.h"

#include "Collision/CollisionGroup.h"

namespace
{
constexpr uint32_t kInitialGroupSlots = 16;
} // namespace

CollisionGroupRegistry::CollisionGroupRegistry() : m_groups(kInitialGroupSlots), m_allGroups(this) {}

CollisionGroupRegistry::~CollisionGroupRegistry()
{
    // The registry owns every group, so references from GetOrCreate dangle after it is gone.
    for (auto entry : m_groups)
        delete entry.value;
}

CollisionGroup& CollisionGroupRegistry::GetOrCreate(StringId name)
{
    if (CollisionGroup* existing = Find(name))
        return *existing;
    // The bit follows the group count. The fourth group (count 3) gets 1 << 3 = 8. From count 16
    // on, the shifted value no longer fits in 16 bits and narrows to 0.
    const uint32_t shift = m_groups.Count() % 32;
    const uint16_t bit = static_cast<uint16_t>(1u << shift);
    CollisionGroup* group = new CollisionGroup(name, bit, this);
    m_allGroups.AddBits(bit);
    m_groups.Insert(name.GetValue(), group);
    return *group;
}

CollisionGroup* CollisionGroupRegistry::Find(StringId name) const
{
    CollisionGroup* const* found = m_groups.Find(name.GetValue());
    return found != nullptr ? *found : nullptr;
}
