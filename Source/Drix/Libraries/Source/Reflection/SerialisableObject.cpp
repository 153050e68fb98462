/*
 * Registers each object in ObjectRegistry under its id when constructed and unregisters it when
 * destroyed; OnLoaded does nothing by default.
 */
#include "Reflection/SerialisableObject.h"

#include "Reflection/ObjectRegistry.h"

SerialisableObject::SerialisableObject(uint64_t id)
{
    ObjectRegistry::Register(this, id);
}

SerialisableObject::~SerialisableObject()
{
    ObjectRegistry::Unregister(this);
}

void SerialisableObject::OnLoaded(SerialisableScope*) {}
