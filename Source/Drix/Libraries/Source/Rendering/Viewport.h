/*
 * A rectangle given as unsigned x, y, width and height, all zero when default-built.
 */
#pragma once

#include <cstdint>

class Viewport
{
public:
    Viewport() = default;
    Viewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
        : m_x(x), m_y(y), m_width(width), m_height(height)
    {
    }
    uint32_t GetX() const { return m_x; }
    uint32_t GetY() const { return m_y; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    void SetX(uint32_t x) { m_x = x; }
    void SetY(uint32_t y) { m_y = y; }
    void SetWidth(uint32_t width) { m_width = width; }
    void SetHeight(uint32_t height) { m_height = height; }
    /* Assigning a default-built viewport resets all four fields to zero at once. */
    void Clear() { *this = Viewport(); }

private:
    uint32_t m_x = 0;
    uint32_t m_y = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};
