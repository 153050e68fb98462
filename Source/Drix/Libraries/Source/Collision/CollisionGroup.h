#pragma once

#include "Core/StringId.h"

#include <cstdint>

class CollisionGroupRegistry;

// A named collision group of one world: its bit in filters and broadphase
// filter words, and how many of the world's objects are in it. A group lives
// as long as its registry, whatever its use count.
class CollisionGroup
{
public:
    CollisionGroup(StringId name, uint16_t bit, CollisionGroupRegistry* registry)
        : m_name(name), m_registry(registry), m_bit(bit)
    {
    }

    StringId GetName() const { return m_name; }
    uint16_t GetBit() const { return m_bit; }
    CollisionGroupRegistry* GetRegistry() const { return m_registry; }

    uint32_t GetUseCount() const { return m_useCount; }
    void AddUse() { ++m_useCount; }
    void RemoveUse()
    {
        if (m_useCount > 0)
            --m_useCount;
    }

private:
    StringId m_name;
    uint32_t m_useCount = 0;
    CollisionGroupRegistry* m_registry;
    uint16_t m_bit;
};
