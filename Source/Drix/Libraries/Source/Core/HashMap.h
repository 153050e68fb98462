#pragma once

#include "Core/Crc64.h"
#include "Core/String.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

// The hash of a key is an unsigned 32-bit value fixed by the map's type:
// - HashKeyLow32: the key's own low 32 bits (tile indices, and StringId keys,
//   whose bits are already a checksum);
// - HashKeyCrc64: the low 32 bits of the Crc64 of the key's bytes;
// - HashStringCrc64: the low 32 bits of the Crc64 of a String key's text.
template <typename Key> struct HashKeyLow32
{
    uint32_t operator()(const Key& key) const
    {
        if constexpr (requires { key.GetValue(); })
            return static_cast<uint32_t>(key.GetValue());
        else
            return static_cast<uint32_t>(key);
    }
};

template <typename Key> struct HashKeyCrc64
{
    uint32_t operator()(const Key& key) const { return static_cast<uint32_t>(Crc64(&key, sizeof(Key))); }
};

struct HashStringCrc64
{
    uint32_t operator()(const String& key) const { return static_cast<uint32_t>(Crc64(key.CStr())); }
};

// Open-addressing hash map with linear probing over one flat array of slots.
// Erased entries leave tombstones that later lookups pass over. Before every
// insertion a map that is more than half full is rebuilt to n + n/2 + 1 slots
// (1, 2, 4, 7, 11, 17, ... from empty). Entries are visited in slot order.
template <typename Key, typename Value, typename Hash = HashKeyLow32<Key>> class HashMap
{
public:
    HashMap() = default;
    // Starts with the given number of slots (the resource registries use 25).
    explicit HashMap(uint32_t slotCount) { AllocateSlots(slotCount); }

    HashMap(const HashMap& other) { CopyFrom(other); }
    HashMap& operator=(const HashMap& other)
    {
        if (this != &other)
        {
            Destroy();
            CopyFrom(other);
        }
        return *this;
    }
    HashMap(HashMap&& other) noexcept { TakeFrom(other); }
    HashMap& operator=(HashMap&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            TakeFrom(other);
        }
        return *this;
    }
    ~HashMap() { Destroy(); }

    uint32_t Count() const { return m_count; }
    uint32_t SlotCount() const { return m_slotCount; }

    // count / n; 1 for a map without slots, so that the first insertion
    // allocates.
    float LoadFactor() const
    {
        return m_slotCount == 0 ? 1.0f : static_cast<float>(m_count) / static_cast<float>(m_slotCount);
    }

    // The slot holding key, or SlotCount() when it is absent.
    uint32_t FindSlot(const Key& key) const
    {
        const uint32_t h = Hash{}(key);
        for (uint32_t i = 0; i < m_slotCount; ++i)
        {
            const uint32_t index = (h + i) % m_slotCount;
            const Slot& slot = m_slots[index];
            if (slot.used)
            {
                if (slot.GetKey() == key)
                    return index;
            }
            else if (!slot.deleted)
            {
                break;
            }
        }
        return m_slotCount;
    }

    Value* Find(const Key& key)
    {
        const uint32_t index = FindSlot(key);
        return index == m_slotCount ? nullptr : &m_slots[index].GetValue();
    }
    const Value* Find(const Key& key) const { return const_cast<HashMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return FindSlot(key) != m_slotCount; }

    // The slot that inserting key writes to: the slot holding key (isNew
    // false), else the first tombstone or free slot of its probe walk (isNew
    // true). Requires a free or deleted slot to exist.
    uint32_t Probe(const Key& key, bool& isNew) const
    {
        const uint32_t h = Hash{}(key);
        uint32_t firstFree = m_slotCount;
        for (uint32_t i = 0; i < m_slotCount; ++i)
        {
            const uint32_t index = (h + i) % m_slotCount;
            const Slot& slot = m_slots[index];
            if (slot.used)
            {
                if (slot.GetKey() == key)
                {
                    isNew = false;
                    return index;
                }
                continue;
            }
            if (firstFree == m_slotCount)
                firstFree = index;
            if (!slot.deleted)
                break;
        }
        isNew = true;
        return firstFree;
    }

    // Stores value under key, replacing the value of a present key. Returns
    // the slot written.
    uint32_t Insert(const Key& key, const Value& value)
    {
        if (LoadFactor() > 0.5f)
        {
            const uint32_t grown = m_slotCount + m_slotCount / 2 + 1;
            Rebuild(grown > m_slotCount ? grown : m_slotCount);
        }
        else if (m_count + m_tombstones > m_slotCount - m_slotCount / 4)
        {
            // Tombstones only ever accumulate; drop them before they fill the
            // table, so every probe walk still ends at a never-used slot.
            Rebuild(m_slotCount);
        }
        return InsertUnchecked(key, value);
    }

    // Destroys the slot's entry and leaves a tombstone.
    void Erase(uint32_t index)
    {
        Slot& slot = m_slots[index];
        if (!slot.used)
            return;
        slot.Clear();
        slot.deleted = 1;
        --m_count;
        ++m_tombstones;
    }

    // Erases key when present; returns whether it was.
    bool Remove(const Key& key)
    {
        const uint32_t index = FindSlot(key);
        if (index == m_slotCount)
            return false;
        Erase(index);
        return true;
    }

    bool IsUsed(uint32_t index) const { return m_slots[index].used != 0; }
    const Key& KeyAt(uint32_t index) const { return m_slots[index].GetKey(); }
    Value& ValueAt(uint32_t index) { return m_slots[index].GetValue(); }
    const Value& ValueAt(uint32_t index) const { return m_slots[index].GetValue(); }

    // Destroys the entries of the slots [first, last) and marks them unused.
    void ClearSlots(uint32_t first, uint32_t last)
    {
        for (uint32_t i = first; i < last; ++i)
        {
            if (m_slots[i].used)
            {
                m_slots[i].Clear();
                --m_count;
            }
        }
    }

    // Empties the map and frees its slots.
    void Destroy()
    {
        ClearSlots(0, m_slotCount);
        std::free(m_slots);
        m_slots = nullptr;
        m_slotCount = 0;
        m_count = 0;
        m_tombstones = 0;
    }

    struct Entry
    {
        const Key& key;
        Value& value;
    };

    // Walks the used slots in slot order.
    class Iterator
    {
    public:
        Iterator(HashMap* map, uint32_t index) : m_map(map), m_index(index) { SkipEmpty(); }
        void SkipEmpty()
        {
            while (m_index < m_map->m_slotCount && !m_map->m_slots[m_index].used)
                ++m_index;
        }
        uint32_t SlotIndex() const { return m_index; }
        Entry operator*() const { return {m_map->KeyAt(m_index), m_map->ValueAt(m_index)}; }
        Iterator& operator++()
        {
            ++m_index;
            SkipEmpty();
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        HashMap* m_map;
        uint32_t m_index;
    };

    Iterator begin() { return Iterator(this, 0); }
    Iterator end() { return Iterator(this, m_slotCount); }

private:
    using KeyType = Key;
    using ValueType = Value;

    // used and deleted flags, then the key and value, constructed only while
    // the slot is used.
    struct Slot
    {
        uint8_t used;
        uint8_t deleted;
        alignas(KeyType) unsigned char keyStorage[sizeof(KeyType)];
        alignas(ValueType) unsigned char valueStorage[sizeof(ValueType)];

        KeyType& GetKey() { return *std::launder(reinterpret_cast<KeyType*>(keyStorage)); }
        const KeyType& GetKey() const { return *std::launder(reinterpret_cast<const KeyType*>(keyStorage)); }
        ValueType& GetValue() { return *std::launder(reinterpret_cast<ValueType*>(valueStorage)); }
        const ValueType& GetValue() const
        {
            return *std::launder(reinterpret_cast<const ValueType*>(valueStorage));
        }
        void Clear()
        {
            GetValue().~ValueType();
            GetKey().~KeyType();
            used = 0;
        }
    };

    void AllocateSlots(uint32_t n)
    {
        m_slotCount = n;
        if (n == 0)
            return;
        m_slots = static_cast<Slot*>(std::malloc(sizeof(Slot) * n));
        for (uint32_t i = 0; i < n; ++i)
        {
            m_slots[i].used = 0;
            m_slots[i].deleted = 0;
        }
    }

    uint32_t InsertUnchecked(const Key& key, const Value& value)
    {
        bool isNew = false;
        const uint32_t index = Probe(key, isNew);
        Slot& slot = m_slots[index];
        if (!isNew)
        {
            slot.GetValue() = value;
            return index;
        }
        new (slot.keyStorage) KeyType(key);
        new (slot.valueStorage) ValueType(value);
        if (slot.deleted)
            --m_tombstones;
        slot.used = 1;
        slot.deleted = 0;
        ++m_count;
        return index;
    }

    void Rebuild(uint32_t n)
    {
        Slot* oldSlots = m_slots;
        const uint32_t oldCount = m_slotCount;
        m_slots = nullptr;
        m_count = 0;
        m_tombstones = 0;
        AllocateSlots(n);
        for (uint32_t i = 0; i < oldCount; ++i)
        {
            if (oldSlots[i].used)
            {
                InsertUnchecked(oldSlots[i].GetKey(), oldSlots[i].GetValue());
                oldSlots[i].Clear();
            }
        }
        std::free(oldSlots);
    }

    void CopyFrom(const HashMap& other)
    {
        AllocateSlots(other.m_slotCount);
        for (uint32_t i = 0; i < m_slotCount; ++i)
        {
            const Slot& source = other.m_slots[i];
            m_slots[i].deleted = source.deleted;
            if (source.used)
            {
                new (m_slots[i].keyStorage) KeyType(source.GetKey());
                new (m_slots[i].valueStorage) ValueType(source.GetValue());
                m_slots[i].used = 1;
            }
        }
        m_count = other.m_count;
        m_tombstones = other.m_tombstones;
    }

    void TakeFrom(HashMap& other)
    {
        m_slots = std::exchange(other.m_slots, nullptr);
        m_slotCount = std::exchange(other.m_slotCount, 0);
        m_count = std::exchange(other.m_count, 0);
        m_tombstones = std::exchange(other.m_tombstones, 0);
    }

    Slot* m_slots = nullptr;
    uint32_t m_slotCount = 0;
    uint32_t m_count = 0;
    uint32_t m_tombstones = 0;
};

// A map of maps, as the resource managers keep scopes: group id -> scope id ->
// value.
template <typename OuterKey, typename InnerKey, typename Value, typename OuterHash = HashKeyLow32<OuterKey>,
          typename InnerHash = HashKeyLow32<InnerKey>>
class NestedHashMap : public HashMap<OuterKey, HashMap<InnerKey, Value, InnerHash>, OuterHash>
{
    using Base = HashMap<OuterKey, HashMap<InnerKey, Value, InnerHash>, OuterHash>;

public:
    using Base::Base;
    using Base::Find;

    // The value under innerKey in the map under outerKey; null when either key
    // is absent.
    Value* Find(const OuterKey& outerKey, const InnerKey& innerKey)
    {
        auto* inner = Base::Find(outerKey);
        return inner ? inner->Find(innerKey) : nullptr;
    }
};
