#pragma once

#include "Collision/CollisionFilter.h"
#include "Core/HashMap.h"
#include "Core/StringId.h"

#include <cstdint>

class CollisionGroup;

// The named collision groups of one world. Each new group takes the next bit:
// 1, 2, 4, ... for the first sixteen; filter words are 16 bits wide, so the
// seventeenth and later groups get bit 0 and neither match filters nor
// collide.
class CollisionGroupRegistry
{
public:
    CollisionGroupRegistry();
    ~CollisionGroupRegistry();
    CollisionGroupRegistry(const CollisionGroupRegistry&) = delete;
    CollisionGroupRegistry& operator=(const CollisionGroupRegistry&) = delete;

    // The registered group of the name, or a new one with the next bit.
    CollisionGroup& GetOrCreate(StringId name);
    // The group, or null when the name was never registered.
    CollisionGroup* Find(StringId name) const;
    uint32_t GetGroupCount() const { return m_groups.Count(); }

    // The bits of every group registered so far.
    const CollisionFilter& GetAllGroupsFilter() const { return m_allGroups; }

private:
    HashMap<uint64_t, CollisionGroup*> m_groups;
    CollisionFilter m_allGroups;
};
