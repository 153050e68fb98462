/*
 * Splits text into character-wrapped lines and draws only the lines that fit, starting from a
 * scroll index. AddText fills the line list, the scroll calls move the index, and Draw queues one
 * debug text call for each visible line.
 */
#include "DebugText/DebugTextWindow.h"

#include "DebugText/DebugText.h"

#include <algorithm>

DebugTextWindow::DebugTextWindow(float x, float y, float width, float height, float lineSpacing, float scale)
    : m_x(x), m_y(y), m_width(width), m_height(height), m_scale(scale),
      m_lineStep(DebugLineHeight(scale) + lineSpacing),
      m_visibleLines(m_lineStep > 0.0f ? static_cast<uint32_t>(height / m_lineStep) : 0)
{
}

void DebugTextWindow::AddText(const String& text)
{
    String current;
    float used = 0.0f;
    for (size_t i = 0; i < text.Size(); ++i)
    {
        const char c = text.CStr()[i];
        const float w = DebugCharacterAdvance(static_cast<unsigned char>(c), m_scale);
        // Breaks before the character that would overflow. With a width of 0.5 and advances of
        // 0.1, five characters fit and the sixth starts a new line.
        if (m_width < used + w)
        {
            m_lines.PushBack(current);
            current = String();
            used = 0.0f;
        }
        used += w;
        current = String::Concat(current, String(c));
    }
    m_lines.PushBack(current);
    // Auto-scroll moves the first line forward to keep the newest lines in view and never moves it
    // back. With 5 lines and 3 visible, the first line becomes 2.
    if (m_autoScroll && m_lines.Size() > m_visibleLines)
        m_first = std::max(m_first, static_cast<uint32_t>(m_lines.Size()) - m_visibleLines);
}

void DebugTextWindow::Draw() const
{
    for (uint32_t i = m_first; i < m_first + m_visibleLines && i < m_lines.Size(); ++i)
        DrawDebugText(m_lines[i], {1.0f, 1.0f, 1.0f}, m_scale, m_x,
                      m_y + m_lineStep * static_cast<float>(i - m_first), 0, 0, m_width, 1.0f, 0, 0);
}

void DebugTextWindow::Clear()
{
    m_lines.Clear();
    m_first = 0;
}

void DebugTextWindow::ScrollUp()
{
    if (m_first > 0)
        --m_first;
}

void DebugTextWindow::ScrollDown()
{
    // A window without lines stays at its first line.
    if (m_lines.Size() > 0)
        m_first = std::min(m_first + 1, static_cast<uint32_t>(m_lines.Size()) - 1);
}
