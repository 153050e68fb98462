#pragma once

// Where the pointer is, in window pixels.
struct CursorPosition
{
    float x;
    float y;
};
