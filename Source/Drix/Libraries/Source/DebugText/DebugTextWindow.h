#pragma once
// A box of text lines in screen units that wraps long text by character and
// can scroll.

#include "Core/String.h"
#include "Core/Vector.h"

#include <cstdint>

class DebugTextWindow
{
public:
    DebugTextWindow(float x, float y, float width, float height, float lineSpacing, float scale);

    // Wraps the text into lines that fit the window's width and appends them.
    void AddText(const String& text);
    void Draw() const;
    void Clear();
    void ScrollUp();
    void ScrollDown();
    void SetAutoScroll(bool autoScroll) { m_autoScroll = autoScroll; }
    bool GetAutoScroll() const { return m_autoScroll; }

    uint32_t GetFirst() const { return m_first; }
    uint32_t GetVisibleLines() const { return m_visibleLines; }
    float GetLineStep() const { return m_lineStep; }
    const Vector<String>& GetLines() const { return m_lines; }

private:
    float m_x;
    float m_y;
    float m_width;
    float m_height;
    float m_scale;
    uint32_t m_first = 0;
    float m_lineStep;
    uint32_t m_visibleLines;
    Vector<String> m_lines;
    bool m_autoScroll = false;
};
