/*
 * Registers the reflected properties of FuzzArchiveSample. Each member gets a key made from the
 * string id of its text: scalars through field properties and vectors through array properties. A
 * function-local static runs the registration once, so repeated RegisterKeys calls add no property
 * twice.
 */
#include "FuzzArchiveSample.h"

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(FuzzArchiveSample, ReflectedObject, "fuzz_archive_sample")

void FuzzArchiveSample::RegisterKeys()
{
    // C++ runs the initialiser of a local static once, even when calls race.
    static const bool s_registered = []
    {
        auto key = [](const char* text) { return MakeStringId(text).GetValue(); };
        TypeDescriptor* type = StaticType();
        type->AddProperty(MakeFieldProperty<&FuzzArchiveSample::flag>(key("flag")));
        type->AddProperty(MakeFieldProperty<&FuzzArchiveSample::count>(key("count")));
        type->AddProperty(MakeFieldProperty<&FuzzArchiveSample::mask>(key("mask")));
        type->AddProperty(MakeFieldProperty<&FuzzArchiveSample::volume>(key("volume")));
        type->AddProperty(MakeFieldProperty<&FuzzArchiveSample::title>(key("title")));
        type->AddProperty(MakeArrayProperty<&FuzzArchiveSample::flags>(key("flags")));
        type->AddProperty(MakeArrayProperty<&FuzzArchiveSample::counts>(key("counts")));
        type->AddProperty(MakeArrayProperty<&FuzzArchiveSample::masks>(key("masks")));
        type->AddProperty(MakeArrayProperty<&FuzzArchiveSample::volumes>(key("volumes")));
        type->AddProperty(MakeArrayProperty<&FuzzArchiveSample::titles>(key("titles")));
        // The value only exists to give the static something to initialise from.
        return true;
    }();
    (void)s_registered;
}
