#pragma once

#include <bit>
#include <cstdint>

// One entry header of a content-package record, 24 bytes as stored: the scope
// and name of the resource inside its group, and the size of its data (only
// the low 32 bits count; geometry entries don't use it).
struct ResourceEntry
{
    uint64_t scopeId = 0;
    uint64_t nameId = 0;
    uint64_t dataSize = 0;

    uint32_t DataSize32() const { return static_cast<uint32_t>(dataSize); }
};

// Entry tables are read straight into ResourceEntry arrays.
static_assert(sizeof(ResourceEntry) == 24 && std::endian::native == std::endian::little);
