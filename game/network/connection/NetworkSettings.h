#pragma once

// The fault simulation's settings, one record for the process, read afresh at
// every use. The defaults switch every effect off; developers change them to
// test the protocol over a bad network.
struct NetworkSettings
{
    bool allowReordering = false;
    float corruptionProbability = 0.0f;
    // Below 1: each copy may be copied again (at most kMaxCopiesPerArrival).
    float duplicationProbability = 0.0f;
    float latencyMean = 0.0f;
    float latencyDeviation = 0.0f;
    float lossProbability = 0.0f;
    float burstLengthMean = 0.0f;
    float burstLengthDeviation = 0.0f;
    // No burst ever starts at the default.
    float burstIntervalMean = 1e20f;
    float burstIntervalDeviation = 0.0f;
};

NetworkSettings& GetNetworkSettings();
