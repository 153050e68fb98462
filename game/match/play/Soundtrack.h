#pragma once

#include <cstdint>

// Soundtrack: the music and ambience of a running match: told the level's
// visual theme before the match starts, started when the intro ends, updated
// every frame, told when the world turns to day or to night, and stopped
// when the match is left. The audio system implements it.
class Soundtrack
{
public:
    virtual ~Soundtrack() = default;

    virtual void SetTheme(uint32_t visualTheme) = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void Stop() = 0;
    // Day ambience (true) or night ambience (false) from now on.
    virtual void SetDaytime(bool day) = 0;
};
