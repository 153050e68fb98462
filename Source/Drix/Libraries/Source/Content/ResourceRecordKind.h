#pragma once

#include <cstdint>

// The kind byte at the head of every record of a content package: which
// manager receives the record's entries. Value 4 and values above 7 have no
// loader and make a package unreadable.
enum class ResourceRecordKind : uint8_t
{
    Texture = 0,
    Scene = 1,
    Material = 2,
    StringTable = 3,
    Geometry = 5,
    Animation = 6,
    Serialisable = 7,
};

// True for the kinds that have a loader.
constexpr bool IsLoadableRecordKind(uint8_t kind)
{
    return kind <= 7 && kind != 4;
}

const char* GetRecordKindName(ResourceRecordKind kind);
