#pragma once

#include <cstdint>

#include "Reflection/ReflectedObject.h"

class SerialisableScope;

// A reflected class whose objects are created from serialised records. The
// object id (its name id) is given to the constructor, which enters the object
// in the ObjectRegistry; the destructor removes it.
class SerialisableObject : public ReflectedObject
{
public:
    explicit SerialisableObject(uint64_t id);
    ~SerialisableObject() override;

    // Called once after the content that created the object has resolved all
    // its links; the scope gives access to the object's group and siblings.
    virtual void OnLoaded(SerialisableScope* scope);
};
