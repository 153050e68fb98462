#pragma once

#include <cstdint>

// Base of every resource kept in a ResourceHandle: an object with its name id.
class Resource
{
public:
    virtual ~Resource() = default;
    virtual uint64_t GetId() const = 0;
};
