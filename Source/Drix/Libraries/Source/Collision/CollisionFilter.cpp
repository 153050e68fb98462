/*
 * Edits the filter's 16-bit mask one group at a time. AddGroup does nothing when the filter has no
 * registry.
 */
#include "Collision/CollisionFilter.h"

#include "Collision/CollisionGroup.h"
#include "Collision/CollisionGroupRegistry.h"

void CollisionFilter::AddGroup(StringId name)
{
    if (m_registry != nullptr)
        AddGroupBit(m_registry->GetOrCreate(name));
}

void CollisionFilter::AddGroupBit(const CollisionGroup& group)
{
    AddBits(group.GetBit());
}

void CollisionFilter::RemoveGroupBit(const CollisionGroup& group)
{
    // The complement is computed in int, so the result is narrowed back to 16 bits.
    m_mask = static_cast<uint16_t>(m_mask & ~group.GetBit());
}
