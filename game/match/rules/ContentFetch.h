#pragma once

#include "Core/Format.h"
#include "Core/String.h"
#include "Reflection/ReflectedObject.h"
#include "Reflection/SerialisableObject.h"

class ResourceGroup;

// The fatal-error code of game content that cannot be used (the player is told
// the game content could not be loaded).
constexpr int32_t kGameContentFatalCode = 1;

// The object named objectName in the scope scopeName of group (then scope 0,
// then the parent groups), or null when there is none.
SerialisableObject* FetchContentObject(const ResourceGroup* group, const char* objectName,
                                       const char* scopeName);

// The object as a T (its class or one derived from it). When it is missing or
// of another class, null, with failure naming the object and the fault.
template <class T>
const T* FetchTypedContentObject(const ResourceGroup* group, const char* objectName, const char* scopeName,
                                 String& failure)
{
    SerialisableObject* object = FetchContentObject(group, objectName, scopeName);
    const T* typed = ReflectedCast<T>(object);
    if (typed == nullptr)
    {
        Format text(object == nullptr ? "Content object \"{0}\" in scope \"{1}\" is missing."
                                      : "Content object \"{0}\" in scope \"{1}\" is of the wrong type.");
        failure = String((text << objectName << scopeName).CStr());
    }
    return typed;
}
