#include "game/match/rules/CameraSettings.h"

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

// Defines the reflected "CameraSettings" type and registers its two curve keys once per process.
// Both keys are bound through getter/setter pairs rather than direct field access.
DRIX_DEFINE_REFLECTED_TYPE(CameraSettings, SerialisableObject, "CameraSettings")

void RegisterCameraSettingsType()
{
    RegisterClassCreator<CameraSettings>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = CameraSettings::StaticType();
    // Reading or writing "CurveWidth" goes through the getter and setter rather than the field
    // itself.
    type->AddProperty(MakeScalarProperty<&CameraSettings::GetCurveWidth, &CameraSettings::SetCurveWidth>(
        MakeStringId("CurveWidth").GetValue()));
    type->AddProperty(MakeScalarProperty<&CameraSettings::GetCurveDepth, &CameraSettings::SetCurveDepth>(
        MakeStringId("CurveDepth").GetValue()));
}
