/*
 * Holds the process-wide name registry and the two entry points that connect listeners to it and
 * announce names made from text.
 */
#include "Core/NameRegistry.h"

NameRegistry& GetNameRegistry()
{
    static NameRegistry registry;
    return registry;
}

void ConnectNameListener(const SharedPtr<NameListener>& listener)
{
    GetNameRegistry().Connect(listener);
}

void RegisterStringIdName(uint64_t id, const char* text)
{
    NameRegistry& registry = GetNameRegistry();
    // The count includes entries whose listener has gone, so only a registry with no entries at
    // all skips the copy.
    if (registry.GetListenerCount() == 0)
        return;
    const String name(text);
    registry.Emit(&NameListener::OnNameRegistered, name, id);
}
