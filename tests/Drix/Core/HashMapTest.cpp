/*
 * Tests the open-addressing HashMap and the slot numbers it uses. An integer key starts probing at
 * key modulo SlotCount and moves to the next slot on a collision; FindSlot returns SlotCount for
 * an absent key. Removal leaves tombstones that lookups probe past and that new keys can reuse.
 * Values are owned by the map and are released by removal, clearing and destruction, and copying
 * the map copies them. Further tests cover NestedHashMap and maps with string, CRC-hashed and
 * StringId keys.
 */
#include "Core/HashMap.h"
#include "Core/StringId.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using IntMap = HashMap<uint32_t, uint32_t>;

TEST(HashMap, GrowsPastHalfFull)
{
    IntMap map;
    // Before any insertion the map reports a load factor of 1.0; the first insertion gives it one
    // slot.
    EXPECT_EQ(map.LoadFactor(), 1.0f);
    std::vector<uint32_t> sizes;
    for (uint32_t key = 0; key < 9; ++key)
    {
        map.Insert(key * 1000, key);
        if (sizes.empty() || sizes.back() != map.SlotCount())
            sizes.push_back(map.SlotCount());
    }
    // The map grows before an insertion when the entries present exceed half the slots; each size
    // here, and 25 to 38 below, equals the previous size times 3/2 rounded down, plus one.
    EXPECT_EQ(sizes, (std::vector<uint32_t>{1, 2, 4, 7, 11, 17}));
    for (uint32_t key = 0; key < 9; ++key)
        ASSERT_EQ(*map.Find(key * 1000), key);

    // 25 slots grow to 38 at the insertion that finds 13 entries.
    IntMap registry(25);
    for (uint32_t key = 0; key < 13; ++key)
        registry.Insert(key, key);
    EXPECT_EQ(registry.SlotCount(), 25u);
    registry.Insert(13, 13);
    EXPECT_EQ(registry.SlotCount(), 38u);

    // The check also runs when the insertion only replaces a value.
    IntMap replaced(4);
    replaced.Insert(1, 1);
    replaced.Insert(2, 2);
    replaced.Insert(3, 3);
    EXPECT_EQ(replaced.SlotCount(), 4u);
    replaced.Insert(3, 30);
    // 3 entries exceed half of 4 slots, so even a replacing insertion grows the table to 7 while
    // the count stays 3.
    EXPECT_EQ(replaced.SlotCount(), 7u);
    EXPECT_EQ(replaced.Count(), 3u);
    EXPECT_EQ(*replaced.Find(3), 30u);
}

TEST(HashMap, ErasedSlotsBecomeTombstones)
{
    IntMap map;
    // Removing the even keys leaves tombstones among the odd ones; every odd key must still be
    // found past them.
    for (uint32_t key = 1; key <= 20; ++key)
        map.Insert(key, key * 10);
    for (uint32_t key = 2; key <= 20; key += 2)
        map.Remove(key);
    EXPECT_EQ(map.Count(), 10u);
    for (uint32_t key = 1; key <= 20; ++key)
    {
        if (key % 2)
            ASSERT_EQ(*map.Find(key), key * 10) << key;
        else
            ASSERT_EQ(map.FindSlot(key), map.SlotCount()) << key;
    }
}

TEST(HashMap, ReinsertAfterErasingAnEarlierCollidingKey)
{
    // With 7 slots, keys 3 and 10 both start probing at slot 3.
    IntMap map(7);
    map.Insert(3, 1);
    map.Insert(10, 2);
    // Key 10 collided with 3 and moved on to slot 4.
    EXPECT_EQ(map.FindSlot(10), 4u);
    // Erasing slot 3 leaves a tombstone ahead of key 10 on its probe path.
    map.Erase(map.FindSlot(3));
    // The insertion must find 10 in slot 4 past the tombstone instead of adding a duplicate in
    // slot 3, which the count of 1 confirms.
    map.Insert(10, 5);
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(*map.Find(10), 5u);
    EXPECT_FALSE(map.Contains(3));

    int visits = 0;
    // Iteration skips the tombstone and visits only the live entry.
    for (auto entry : map)
    {
        EXPECT_EQ(entry.key, 10u);
        EXPECT_EQ(entry.value, 5u);
        ++visits;
    }
    EXPECT_EQ(visits, 1);

    // A new key now fills the tombstone at the head of the walk.
    map.Insert(17, 7);
    EXPECT_EQ(map.FindSlot(17), 3u);
}

TEST(HashMap, IterationVisitsUsedSlotsInSlotOrder)
{
    IntMap map(11);
    for (uint32_t key : {9u, 2u, 5u, 13u})
        map.Insert(key, key);
    // Removing 5 leaves a tombstone in slot 5 that iteration skips.
    map.Remove(5);
    std::vector<uint32_t> keys;
    for (auto entry : map)
        keys.push_back(entry.key);
    // 2 sits in slot 2, 13 probes on from slot 2 to slot 3, 9 sits in slot 9.
    EXPECT_EQ(keys, (std::vector<uint32_t>{2, 13, 9}));
}

TEST(HashMap, ChurnNeverFillsTheTableWithTombstones)
{
    IntMap map;
    // Each round adds a key and removes the one three rounds older, so tombstones build up unless
    // they are reused.
    for (uint32_t round = 0; round < 5000; ++round)
    {
        map.Insert(round, round);
        if (round >= 3)
        {
            ASSERT_TRUE(map.Remove(round - 3));
        }
        // At every round a lookup for an absent key must still end with SlotCount.
        ASSERT_EQ(map.FindSlot(round + 1000000), map.SlotCount());
    }
    EXPECT_EQ(map.Count(), 3u);
    // The table stays small, so it does not cope with tombstones by growing.
    EXPECT_LE(map.SlotCount(), 11u);
}

TEST(HashMap, OwnsItsValues)
{
    auto value = std::make_shared<int>(4);
    {
        HashMap<uint32_t, std::shared_ptr<int>> map;
        map.Insert(1, value);
        map.Insert(2, value);
        // One reference is held locally and one by each of the two entries.
        EXPECT_EQ(value.use_count(), 3);
        map.Remove(1);
        EXPECT_EQ(value.use_count(), 2);

        // Copying the map copies its values, adding a reference.
        HashMap<uint32_t, std::shared_ptr<int>> copy = map;
        EXPECT_EQ(value.use_count(), 3);
        // Clearing the whole slot range destroys the values held in those slots.
        map.ClearSlots(0, map.SlotCount());
        EXPECT_EQ(map.Count(), 0u);
        EXPECT_EQ(value.use_count(), 2);
    }
    // Leaving the scope destroys the copy, which releases the last reference held by a map.
    EXPECT_EQ(value.use_count(), 1);
}

TEST(HashMap, NestedFind)
{
    // Maps an outer key to an inner HashMap; the two-key Find returns null when either key is
    // missing.
    NestedHashMap<uint64_t, uint64_t, int> scopes;
    HashMap<uint64_t, int> inner;
    inner.Insert(7, 70);
    scopes.Insert(1, inner);
    EXPECT_EQ(*scopes.Find(1, 7), 70);
    EXPECT_EQ(scopes.Find(1, 8), nullptr);
    EXPECT_EQ(scopes.Find(2, 7), nullptr);
}

} // namespace

namespace
{

TEST(HashMap, ChecksumHashedKeys)
{
    // Keys are hashed from the string contents, and inserting an existing key replaces its value.
    HashMap<String, int, HashStringCrc64> byName;
    byName.Insert(String("Empire"), 1);
    byName.Insert(String("Pirates"), 4);
    byName.Insert(String("Empire"), 2);
    EXPECT_EQ(byName.Count(), 2u);
    EXPECT_EQ(*byName.Find(String("Empire")), 2);
    EXPECT_EQ(byName.Find(String("Cartel")), nullptr);
    EXPECT_EQ(HashStringCrc64{}(String("abc")), 0xCD1528BCu);

    HashMap<uint64_t, int, HashKeyCrc64<uint64_t>> byId;
    // These ids differ only above bit 40, and each must be found again under the CRC-based hash.
    for (uint64_t id = 0; id < 100; ++id)
        byId.Insert(id << 40, static_cast<int>(id));
    for (uint64_t id = 0; id < 100; ++id)
        ASSERT_EQ(*byId.Find(id << 40), static_cast<int>(id));

    HashMap<StringId, int> byStringId(25);
    byStringId.Insert(StringId(0x1234567800000005ull), 5);
    EXPECT_EQ(byStringId.FindSlot(StringId(0x1234567800000005ull)), 5u);
}

} // namespace
