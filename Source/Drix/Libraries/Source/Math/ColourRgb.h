#pragma once

// A colour as three floats from 0 to 1 (no alpha): message-log lines and
// configuration values.
struct ColourRgb
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};
