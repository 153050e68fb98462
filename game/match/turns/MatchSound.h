#pragma once

// MatchSound: a 2D sound as the match holds it: made and played by the
// MatchAudio that made it, opaque to everyone else.
class MatchSound
{
public:
    virtual ~MatchSound() = default;
};
