/*
 * Defines the reflected descriptors of the four test classes and binds their serialised keys to
 * fields. RegisterKeys adds one property per key to each class's static descriptor. The key is the
 * string id of the given name, which is not always the field name. RegisterSampleTypes guards
 * RegisterKeys so the properties are added only once per process. It registers creators on every
 * call, which the tests show replaces rather than duplicates them.
 */
#include "SampleTypes.h"

#include <initializer_list>

#include "Reflection/ArrayProperty.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ObjectProperty.h"
#include "Reflection/ScalarProperty.h"

// The quoted name is the type name; its string id, e.g. Key("test_sample"), is the type id that
// records carry and the class registry finds.
DRIX_DEFINE_REFLECTED_TYPE(Marker, SerialisableObject, "test_marker")
DRIX_DEFINE_REFLECTED_TYPE(Sample, SerialisableObject, "test_sample")
DRIX_DEFINE_REFLECTED_TYPE(DerivedSample, Sample, "test_derived_sample")
DRIX_DEFINE_REFLECTED_TYPE(OddSample, SerialisableObject, "test_odd_sample")

Sample::Sample(uint64_t id) : SerialisableObject(id)
{
    // A preset array: loading fewer elements keeps its tail.
    for (int32_t value : {1, 2, 3, 4, 5})
        counts.PushBack(value);
}

namespace
{
// Scalars use MakeFieldProperty and arrays MakeArrayProperty. References to other objects use the
// Object variants, which records store as the target's name id. A key named in the wrong section
// of a record fails with WrongSection.
void RegisterKeys()
{
    TypeDescriptor* marker = Marker::StaticType();
    marker->AddProperty(MakeFieldProperty<&Marker::number>(Key("number")));

    TypeDescriptor* sample = Sample::StaticType();
    sample->AddProperty(MakeFieldProperty<&Sample::flag>(Key("flag")));
    sample->AddProperty(MakeFieldProperty<&Sample::tiny>(Key("tiny")));
    sample->AddProperty(MakeFieldProperty<&Sample::byte>(Key("byte")));
    // The key is "short" while the field is shortValue; records and lookups use the key, never the
    // field name.
    sample->AddProperty(MakeFieldProperty<&Sample::shortValue>(Key("short")));
    sample->AddProperty(MakeFieldProperty<&Sample::word>(Key("word")));
    sample->AddProperty(MakeFieldProperty<&Sample::mask>(Key("mask")));
    sample->AddProperty(MakeFieldProperty<&Sample::count>(Key("count")));
    sample->AddProperty(MakeFieldProperty<&Sample::ratio>(Key("ratio")));
    sample->AddProperty(MakeFieldProperty<&Sample::precise>(Key("precise")));
    sample->AddProperty(MakeFieldProperty<&Sample::text>(Key("text")));
    sample->AddProperty(MakeFieldProperty<&Sample::position2>(Key("position2")));
    sample->AddProperty(MakeFieldProperty<&Sample::position>(Key("position")));
    sample->AddProperty(MakeFieldProperty<&Sample::plane>(Key("plane")));
    sample->AddProperty(MakeFieldProperty<&Sample::rotation>(Key("rotation")));
    // The key "fog_colour" differs from the field name fog, as with "short" above.
    sample->AddProperty(MakeFieldProperty<&Sample::fog>(Key("fog_colour")));
    sample->AddProperty(MakeFieldProperty<&Sample::tint>(Key("tint")));
    sample->AddProperty(MakeFieldProperty<&Sample::texture>(Key("texture")));
    // Two references of the same type let a test check that both are set from one target.
    sample->AddProperty(MakeObjectFieldProperty<&Sample::link>(Key("link")));
    sample->AddProperty(MakeObjectFieldProperty<&Sample::otherLink>(Key("other_link")));

    sample->AddProperty(MakeArrayProperty<&Sample::flags>(Key("flags")));
    sample->AddProperty(MakeArrayProperty<&Sample::tinies>(Key("tinies")));
    sample->AddProperty(MakeArrayProperty<&Sample::bytes>(Key("bytes")));
    sample->AddProperty(MakeArrayProperty<&Sample::shorts>(Key("shorts")));
    sample->AddProperty(MakeArrayProperty<&Sample::words>(Key("words")));
    sample->AddProperty(MakeArrayProperty<&Sample::masks>(Key("masks")));
    sample->AddProperty(MakeArrayProperty<&Sample::counts>(Key("counts")));
    sample->AddProperty(MakeArrayProperty<&Sample::ratios>(Key("ratios")));
    sample->AddProperty(MakeArrayProperty<&Sample::precises>(Key("precises")));
    sample->AddProperty(MakeArrayProperty<&Sample::texts>(Key("texts")));
    sample->AddProperty(MakeArrayProperty<&Sample::points2>(Key("points2")));
    sample->AddProperty(MakeArrayProperty<&Sample::points>(Key("points")));
    sample->AddProperty(MakeArrayProperty<&Sample::planes>(Key("planes")));
    sample->AddProperty(MakeArrayProperty<&Sample::textures>(Key("textures")));
    sample->AddProperty(MakeObjectArrayProperty<&Sample::markers>(Key("markers")));

    // DerivedSample adds only its own key; inherited keys such as "count" still load through
    // Sample's descriptor.
    DerivedSample::StaticType()->AddProperty(MakeFieldProperty<&DerivedSample::extra>(Key("extra")));
    // Vector<Colour> is an array type that the records cannot carry, so reading or writing "tints"
    // fails with UnsupportedValueType.
    OddSample::StaticType()->AddProperty(MakeArrayProperty<&OddSample::tints>(Key("tints")));
}
} // namespace

// The static flag keeps repeated calls, one per test's SetUp, from adding every property again.
void RegisterSampleTypes()
{
    static bool s_keysDone = false;
    if (!s_keysDone)
    {
        s_keysDone = true;
        RegisterKeys();
    }
    // Creators are registered on every call, so each test's registry knows the four classes.
    RegisterClassCreator<Marker>();
    RegisterClassCreator<Sample>();
    RegisterClassCreator<DerivedSample>();
    RegisterClassCreator<OddSample>();
}
