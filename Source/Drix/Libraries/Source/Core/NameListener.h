#pragma once

#include "Core/String.h"

#include <cstdint>

// NameListener: told of every (name, id) pair made from text, so that tools can
// map ids back to names. The game itself connects none.
class NameListener
{
public:
    virtual ~NameListener() = default;

    // name is the listener's own copy of the name's text; id its StringId value.
    virtual void OnNameRegistered(String name, uint64_t id) = 0;
};
