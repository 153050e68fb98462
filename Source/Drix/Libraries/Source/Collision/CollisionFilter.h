#pragma once

#include "Core/StringId.h"

#include <cstdint>

class CollisionGroup;
class CollisionGroupRegistry;

// A set of group bits of one world's registry: which groups a query accepts,
// or which groups an object collides with.
class CollisionFilter
{
public:
    explicit CollisionFilter(CollisionGroupRegistry* registry) : m_registry(registry) {}

    // Adds the bit of the named group, registering the group when it is new.
    void AddGroup(StringId name);
    void AddGroupBit(const CollisionGroup& group);
    void RemoveGroupBit(const CollisionGroup& group);
    void AddBits(uint16_t bits) { m_mask = static_cast<uint16_t>(m_mask | bits); }

    uint16_t GetMask() const { return m_mask; }
    CollisionGroupRegistry* GetRegistry() const { return m_registry; }

private:
    uint16_t m_mask = 0;
    CollisionGroupRegistry* m_registry;
};
