#pragma once

#include <cstdint>

#include "Core/StringId.h"

// The per-record limits of plays in flight over all sound objects of a record,
// registered by the records as they load and kept for the program's life.

// Adds a limit for the record key unless it has one: the first record loaded
// under a name keeps its limit.
void RegisterSoundChannelLimit(StringId recordKey, uint32_t limit);

// The key's limit, or false when it has none (no limit).
bool FindSoundChannelLimit(StringId recordKey, uint32_t& limit);

// Forgets every limit (tests only).
void ClearSoundChannelLimits();
