/*
 * Tests the object registry that maps ids to objects and back: lookup after registering,
 * forgetting on unregister, two objects registered under one id, and serialisable objects that
 * register themselves for as long as they exist. Each test unregisters what it registered, since
 * all of them share the same registry.
 */
#include <gtest/gtest.h>

#include "Reflection/ObjectRegistry.h"
#include "Reflection/SerialisableObject.h"
#include "TestTypes.h"

namespace
{
class Token : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Token)

public:
    // The base constructor takes the id; the test below finds the token registered under it at
    // once.
    explicit Token(uint64_t id) : SerialisableObject(id) {}
};

DRIX_DEFINE_REFLECTED_TYPE(Token, SerialisableObject, "test_token")

TEST(ObjectRegistryTest, RegistersBothWaysAndForgetsOnUnregister)
{
    Stone stone;
    ObjectRegistry::Register(&stone, 0x1234);
    EXPECT_EQ(ObjectRegistry::FindObject(0x1234), &stone);
    EXPECT_EQ(ObjectRegistry::FindId(&stone), 0x1234u);

    ObjectRegistry::Unregister(&stone);
    EXPECT_EQ(ObjectRegistry::FindObject(0x1234), nullptr);
    // An object that is not registered has id 0.
    EXPECT_EQ(ObjectRegistry::FindId(&stone), 0u);

    // Unregistering an object that is not registered changes nothing.
    Stone other;
    ObjectRegistry::Register(&other, 0x5678);
    ObjectRegistry::Unregister(&stone);
    EXPECT_EQ(ObjectRegistry::FindObject(0x5678), &other);
    ObjectRegistry::Unregister(&other);
}

TEST(ObjectRegistryTest, UnregisteringAnEarlierHolderOfAnIdKeepsTheLaterOne)
{
    Stone first;
    Stone second;
    ObjectRegistry::Register(&first, 42);
    // The later registration takes the id, and unregistering the earlier holder leaves it in
    // place.
    ObjectRegistry::Register(&second, 42);
    ObjectRegistry::Unregister(&first);
    EXPECT_EQ(ObjectRegistry::FindObject(42), &second);
    EXPECT_EQ(ObjectRegistry::FindId(&second), 42u);
    ObjectRegistry::Unregister(&second);
    EXPECT_EQ(ObjectRegistry::FindObject(42), nullptr);
}

TEST(ObjectRegistryTest, SerialisableObjectsLiveInTheRegistryForTheirLifetime)
{
    {
        Token token(0xABCD);
        EXPECT_EQ(ObjectRegistry::FindObject(0xABCD), &token);
        bool seen = false;
        for (auto it = ObjectRegistry::CreateIterator(); !it->AtEnd(); it->Next())
            seen |= it->Current().id == 0xABCD && it->Current().object == &token;
        EXPECT_TRUE(seen);
    }
    EXPECT_EQ(ObjectRegistry::FindObject(0xABCD), nullptr);
}
} // namespace
