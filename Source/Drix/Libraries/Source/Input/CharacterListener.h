#pragma once

#include <cstdint>

// Receives each typed character (a UTF-16 unit) when the keyboard is polled.
class CharacterListener
{
public:
    virtual ~CharacterListener() = default;
    virtual void OnCharacter(uint16_t code) = 0;
};
