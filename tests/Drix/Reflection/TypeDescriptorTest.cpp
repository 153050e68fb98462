/*
 * Defines the type descriptors of the reflection test classes and registers their properties, then
 * tests them. The tests cover strict ancestry through IsKindOf and ReflectedCast, the unnamed
 * root, TypeRegistry lookup by name, and replacement and removal when descriptors are created and
 * destroyed. They also cover property lookup and iteration along the class chain, and the owner
 * and target type checks of scalar and object descriptors. RegisterTestTypes is shared with the
 * other reflection tests, and each fixture calls it in SetUp, so properties are added once per
 * process whichever test runs first.
 */
#include <gtest/gtest.h>

#include "Reflection/ObjectProperty.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/ScalarProperty.h"
#include "Reflection/TypeRegistry.h"
#include "TestTypes.h"

// Each line ties a class to its parent and a registry name. Stone hangs directly off
// ReflectedObject, whose descriptor the tests treat as the root, so Stone shares only the root
// with the Animal chain.
DRIX_DEFINE_REFLECTED_TYPE(Animal, ReflectedObject, "test_animal")
DRIX_DEFINE_REFLECTED_TYPE(Dog, Animal, "test_dog")
DRIX_DEFINE_REFLECTED_TYPE(Puppy, Dog, "test_puppy")
DRIX_DEFINE_REFLECTED_TYPE(Stone, ReflectedObject, "test_stone")

void RegisterTestTypes()
{
    // The flag lives in the function, not the fixture. AddProperty keeps every call (the iterator
    // test counts five), so a second run would double the lists the tests index into.
    static bool s_done = false;
    if (s_done)
        return;
    s_done = true;
    Animal::StaticType()->AddProperty(MakeFieldProperty<&Animal::legs>(Key("legs")));
    Animal::StaticType()->AddProperty(MakeFieldProperty<&Animal::name>(Key("name")));
    Dog::StaticType()->AddProperty(MakeFieldProperty<&Dog::speed>(Key("speed")));
    // The same key again in the derived class: lookups find the base's.
    Dog::StaticType()->AddProperty(MakeFieldProperty<&Dog::dogLegs>(Key("legs")));
    // An object-reference descriptor. The test reads its target type back as test_animal, matching
    // the field's Animal* type.
    Dog::StaticType()->AddProperty(MakeObjectFieldProperty<&Dog::friendAnimal>(Key("friend")));
}

namespace
{
class TypeDescriptorTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(TypeDescriptorTest, IsKindOfIsAStrictAncestorTest)
{
    struct Case
    {
        TypeDescriptor* type;
        TypeDescriptor* ancestor;
        bool expected;
    };
    TypeDescriptor* root = TypeDescriptor::Root();
    // Ancestry is strict: no type is a kind of itself, the root included, while each named type
    // here counts as a kind of the root.
    const Case cases[] = {
        {Dog::StaticType(), Animal::StaticType(), true},
        {Puppy::StaticType(), Animal::StaticType(), true},
        {Puppy::StaticType(), Dog::StaticType(), true},
        {Animal::StaticType(), Animal::StaticType(), false},
        {Animal::StaticType(), Dog::StaticType(), false},
        {Stone::StaticType(), Animal::StaticType(), false},
        {Animal::StaticType(), root, true},
        {Stone::StaticType(), root, true},
        {Puppy::StaticType(), root, true},
        {root, root, false},
    };
    // GetName is null for the root, so the message prints "root" instead of streaming a null char
    // pointer.
    for (const Case& c : cases)
        EXPECT_EQ(c.type->IsKindOf(c.ancestor), c.expected)
            << (c.type->GetName() ? c.type->GetName() : "root") << " of "
            << (c.ancestor->GetName() ? c.ancestor->GetName() : "root");
}

TEST_F(TypeDescriptorTest, TypeTestsAcceptTheClassAndItsDescendantsOnly)
{
    Puppy puppy;
    Stone stone;
    // Unlike IsKindOf, the cast accepts the exact class as well as descendants. It gives null for
    // an unrelated class and for a null input.
    EXPECT_EQ(ReflectedCast<Animal>(&puppy), &puppy);
    EXPECT_EQ(ReflectedCast<Puppy>(&puppy), &puppy);
    EXPECT_EQ(ReflectedCast<Animal>(&stone), nullptr);
    EXPECT_EQ(ReflectedCast<Animal>(static_cast<ReflectedObject*>(nullptr)), nullptr);
}

TEST_F(TypeDescriptorTest, RootTypeHasNoNameNoParentAndIsNotRegistered)
{
    TypeDescriptor* root = TypeDescriptor::Root();
    EXPECT_EQ(root->GetName(), nullptr);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(Animal::StaticType()->GetParent(), root);
    // Null and empty names both miss, so the unnamed root cannot be reached through the registry.
    EXPECT_EQ(TypeRegistry::FindType(nullptr), nullptr);
    EXPECT_EQ(TypeRegistry::FindType(""), nullptr);
    EXPECT_EQ(TypeRegistry::FindType("test_dog"), Dog::StaticType());
    EXPECT_EQ(TypeRegistry::FindType("no_such_type"), nullptr);

    bool rootSeen = false;
    bool dogSeen = false;
    // Walks the registered types. The root must not appear even though it is a real descriptor,
    // while Dog must.
    for (auto it = TypeRegistry::CreateIterator(); !it->AtEnd(); it->Next())
    {
        rootSeen |= it->Current() == root;
        dogSeen |= it->Current() == Dog::StaticType();
    }
    EXPECT_FALSE(rootSeen);
    EXPECT_TRUE(dogSeen);
}

TEST_F(TypeDescriptorTest, ASecondTypeOfTheSameNameReplacesTheFirst)
{
    // Constructing a TypeDescriptor registers it under its name. These are stack objects, so the
    // test also sees what happens when they are destroyed.
    TypeDescriptor first(TypeDescriptor::Root(), "test_duplicate");
    EXPECT_EQ(TypeRegistry::FindType("test_duplicate"), &first);
    {
        // The inner descriptor takes over the name while the outer one still exists. After the
        // inner one is gone, the name does not return to the outer one, which is still alive.
        TypeDescriptor second(TypeDescriptor::Root(), "test_duplicate");
        EXPECT_EQ(TypeRegistry::FindType("test_duplicate"), &second);
    }
    // A type that goes away takes its entry with it instead of leaving it
    // dangling.
    EXPECT_EQ(TypeRegistry::FindType("test_duplicate"), nullptr);
}

TEST_F(TypeDescriptorTest, FindPropertySearchesTheParentsFirst)
{
    // Puppy has no properties of its own. The search climbs the chain and, since parents come
    // first, stops at Animal's legs before Dog's duplicate.
    const PropertyDescriptor* legs = Puppy::StaticType()->FindProperty(Key("legs"));
    ASSERT_NE(legs, nullptr);
    // Animal's index 0 is legs and Dog's index 1 is dogLegs, following the order of the
    // AddProperty calls.
    EXPECT_EQ(legs, Animal::StaticType()->GetOwnProperties()[0]);
    EXPECT_NE(legs, Dog::StaticType()->GetOwnProperties()[1]);

    // A class without keys of its own finds all of its ancestors'.
    EXPECT_EQ(Puppy::StaticType()->FindProperty(Key("speed")), Dog::StaticType()->GetOwnProperties()[0]);
    // The search only goes upward: a base class never sees a derived class's keys.
    EXPECT_EQ(Animal::StaticType()->FindProperty(Key("speed")), nullptr);
    EXPECT_EQ(Puppy::StaticType()->FindProperty(Key("wings")), nullptr);

    // Setting "legs" on a dog through the found descriptor writes the base's field.
    Dog dog;
    const int32_t three = 3;
    // The descriptor is cast to its scalar kind to reach Set, which takes the value through an
    // untyped pointer, so the value must have the field's type (int32_t here).
    static_cast<const ScalarPropertyDescriptor*>(Dog::StaticType()->FindProperty(Key("legs")))
        ->Set(&dog, &three);
    EXPECT_EQ(dog.legs, 3);
    EXPECT_EQ(dog.dogLegs, 0);
}

TEST_F(TypeDescriptorTest, PropertiesIterateRootMostClassFirstInRegistrationOrder)
{
    Vector<uint64_t> names;
    // Five in all: Puppy adds none, Dog three and Animal two, and Animal's come first.
    auto it = Puppy::StaticType()->CreatePropertyIterator();
    EXPECT_EQ(it->Count(), 5u);
    for (; !it->AtEnd(); it->Next())
        names.PushBack(it->Current()->GetName());
    // legs appears twice because iteration lists every registered property, while FindProperty
    // returns only the first match.
    const uint64_t expected[] = {Key("legs"), Key("name"), Key("speed"), Key("legs"), Key("friend")};
    ASSERT_EQ(names.Size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(names[i], expected[i]) << i;
    // Count does not depend on where the cursor stands.
    EXPECT_EQ(it->Count(), 5u);

    // A class with no registered properties: its iterator starts at its end.
    auto stone = Stone::StaticType()->CreatePropertyIterator();
    EXPECT_TRUE(stone->AtEnd());
    EXPECT_EQ(stone->Count(), 0u);
}

TEST_F(TypeDescriptorTest, ScalarAndReferenceDescriptorsCheckTheOwnerAndTargetTypes)
{
    const auto* name =
        static_cast<const ScalarPropertyDescriptor*>(Animal::StaticType()->FindProperty(Key("name")));
    EXPECT_EQ(name->GetValueType(), ValueType::String);
    Dog dog;
    const String rex("Rex");
    // Animal's descriptor accepts a Dog owner because Dog descends from Animal.
    name->SetLoaded(&dog, &rex);
    String read;
    name->Get(&dog, &read);
    EXPECT_EQ(read, "Rex");

    // An owner of an unrelated class is left alone and yields nothing.
    Stone stone;
    // Stone is not an Animal, so Set leaves it alone and Get leaves the output as it was instead
    // of writing a default.
    name->Set(&stone, &rex);
    String untouched("keep");
    name->Get(&stone, &untouched);
    EXPECT_EQ(untouched, "keep");

    const auto* link =
        static_cast<const ObjectPropertyDescriptor*>(Dog::StaticType()->FindProperty(Key("friend")));
    EXPECT_EQ(link->Kind(), PropertyKind::Object);
    EXPECT_STREQ(link->TargetTypeName(), "test_animal");
    Puppy puppy;
    // Puppy passes the test_animal target check as a descendant, so the pointer is stored
    // unchanged.
    link->SetLoaded(&dog, &puppy);
    EXPECT_EQ(dog.friendAnimal, &puppy);
    EXPECT_EQ(link->Get(&dog), &puppy);
    link->Set(&dog, &stone); // not an animal: stored as null
    EXPECT_EQ(dog.friendAnimal, nullptr);
}

TEST_F(TypeDescriptorTest, ValueTypeOfMapsTheHeldTypes)
{
    // ValueTypeOf maps a held C++ type to its ValueType. StringId maps to ResourceReference and an
    // Animal pointer to ObjectReference.
    EXPECT_EQ(ValueTypeOf<bool>(), ValueType::Bool);
    EXPECT_EQ(ValueTypeOf<int32_t>(), ValueType::Int32);
    EXPECT_EQ(ValueTypeOf<float>(), ValueType::Float);
    EXPECT_EQ(ValueTypeOf<String>(), ValueType::String);
    EXPECT_EQ(ValueTypeOf<Quaternion>(), ValueType::Quaternion);
    EXPECT_EQ(ValueTypeOf<ColourRgb>(), ValueType::ColourRgb);
    EXPECT_EQ(ValueTypeOf<StringId>(), ValueType::ResourceReference);
    EXPECT_EQ(ValueTypeOf<Animal*>(), ValueType::ObjectReference);
    // Colour is pinned by its raw enumerator value rather than by name.
    EXPECT_EQ(static_cast<uint32_t>(ValueTypeOf<Colour>()), 16u);
}
} // namespace
