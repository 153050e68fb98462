#pragma once

#include <cstdint>

class SoundObject;

// The user data of a started channel: the sound object told of its end and
// the play it belongs to. The object keeps it alive while the channel runs.
struct ChannelEndBinding
{
    SoundObject* owner = nullptr;
    uint32_t playId = 0;
};
