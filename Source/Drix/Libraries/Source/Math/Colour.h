#pragma once

// A colour as four floats from 0 to 1; packed to 0xAARRGGBB for the device.
struct Colour
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};
