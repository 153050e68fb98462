/*
 * Defines the reflected "tutorial_info" object and registers its one key, which loads an array of
 * tutorial map objects in content order.
 */
#include "game/match/rules/TutorialInfo.h"

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(TutorialInfo, SerialisableObject, "tutorial_info")

const TutorialInfo* TutorialInfo::s_loaded = nullptr;

void RegisterTutorialInfo()
{
    RegisterClassCreator<TutorialInfo>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    // Registered as an object array, so each entry is read as a tutorial map object.
    TutorialInfo::StaticType()->AddProperty(
        MakeObjectArrayProperty<&TutorialInfo::m_tutorialMaps>(MakeStringId("tutorial_maps").GetValue()));
}
