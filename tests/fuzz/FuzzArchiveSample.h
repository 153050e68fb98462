#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/Vector.h"
#include "Reflection/ReflectedObject.h"

// The record the property-archive harness reads into: a scalar and an array
// key of every value type the archive carries, like the progress and settings
// records.
class FuzzArchiveSample : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(FuzzArchiveSample)

public:
    // Registers the keys once per process.
    static void RegisterKeys();

    bool flag = false;
    int32_t count = 0;
    uint32_t mask = 0;
    float volume = 0.0f;
    String title;
    Vector<bool> flags;
    Vector<int32_t> counts;
    Vector<uint32_t> masks;
    Vector<float> volumes;
    Vector<String> titles;
};
