#pragma once

#include "Core/NameListener.h"
#include "Core/SharedPtr.h"
#include "Core/Signal.h"

// NameRegistry: the process-wide signal on which every StringId made from text
// announces its (name, id) pair, emitted in place in connection order. It
// exists from first use to process exit. Listeners connect and disconnect only
// while no other thread makes ids from text.
using NameRegistry = Signal<NameListener>;

NameRegistry& GetNameRegistry();

// Connects listener to the registry (the same as GetNameRegistry().Connect).
void ConnectNameListener(const SharedPtr<NameListener>& listener);

// Announces (name, id) on the registry. Without listeners nothing is copied.
void RegisterStringIdName(uint64_t id, const char* text);
