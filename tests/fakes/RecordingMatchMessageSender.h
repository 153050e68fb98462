#pragma once

#include <vector>

#include "game/match/events/MatchMessageSender.h"

// Keeps a copy of every match message handed to the online service.
class RecordingMatchMessageSender : public MatchMessageSender
{
public:
    struct Sent
    {
        uint32_t kind;
        std::vector<uint8_t> bytes;
    };

    std::vector<Sent> sent;

    void SendMatchMessage(uint32_t kind, const ByteVector& payload) override
    {
        sent.push_back({kind, std::vector<uint8_t>(payload.Data(), payload.Data() + payload.Size())});
    }
};
