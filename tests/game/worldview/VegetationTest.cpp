#include "game/worldview/Vegetation.h"
#include "Core/MersenneTwister.h"
#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/PropertyDescriptor.h"

#include <gtest/gtest.h>

// The mapping table and the draws are checked on the authored themes by the
// content tests; here the parsing and drawing rules on hand-made objects.
TEST(VegetationTest, MappingsKeepTheLaterEntryAndSkipEntriesWithoutASemicolon)
{
    ClassRegistry::Create();
    RegisterVegetationTypes();
    ClassRegistry::Destroy();
    auto* entries = static_cast<ArrayPropertyDescriptor*>(
        Vegetation::StaticType()->FindProperty(MakeStringId("VegetationMappings").GetValue()));
    ASSERT_NE(entries, nullptr);

    Vegetation vegetation(1);
    for (const char* entry : {"a;first", "b;other", "a;second", "nosemicolon"})
    {
        const String text(entry);
        entries->PushBack(&vegetation, &text);
    }
    vegetation.OnLoaded(nullptr);

    const HashMap<StringId, StringId>& mappings = vegetation.GetMappings();
    EXPECT_EQ(mappings.Count(), 2u);
    ASSERT_NE(mappings.Find(MakeStringId("a")), nullptr);
    EXPECT_EQ(*mappings.Find(MakeStringId("a")), MakeStringId("second"));
    EXPECT_EQ(*mappings.Find(MakeStringId("b")), MakeStringId("other"));
    EXPECT_EQ(mappings.Find(MakeStringId("nosemicolon")), nullptr);

    // Without a loaded configuration nothing is drawn, and nothing is drawn
    // from the generator.
    OwnerPtr<MersenneTwister> random = MersenneTwister::Create(7);
    OwnerPtr<MersenneTwister> untouched = MersenneTwister::Create(7);
    EXPECT_TRUE(vegetation.ChooseModels(MakeStringId("a"), *random).IsEmpty());
    EXPECT_TRUE(vegetation.ChooseModels(MakeStringId("unmapped"), *random).IsEmpty());
    EXPECT_EQ(random->Next(), untouched->Next());
}
