#pragma once

#include <cstdint>

// Soundtrack: the music and ambience of a running match: told the level's
// visual theme before the match starts, started when the intro ends, updated
// every frame and stopped when the match is left. The audio system implements
// it.
class Soundtrack
{
public:
    virtual ~Soundtrack() = default;

    virtual void SetTheme(uint32_t visualTheme) = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void Stop() = 0;
};
