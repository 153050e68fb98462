#pragma once
// Draws the message log's lines with the debug text renderer, each with a
// one-unit drop shadow, scrolling smoothly to a target offset. The log holds
// the lines and the screen divisor; the view holds the scroll state.

#include "Core/MessageLog.h"

#include <cstdint>

class MessageLogView
{
public:
    static constexpr float kScrollDuration = 0.25f;

    float GetScrollPosition() const { return m_scrollPosition; }
    void ScrollTo(float target);
    bool IsScrollDone() const { return m_scrollTarget == m_scrollPosition; }
    float GetLineHeight() const { return m_lineHeight; }
    float GetElapsed() const { return m_scrollElapsed; }
    // Queues the log's lines at (x, y) / the log's divisor, advancing the
    // scroll by dt seconds.
    void Draw(const MessageLog& log, float x, float y, float dt);

private:
    float m_textScale = 0.5f;
    float m_lineHeight = 20.0f;
    float m_scrollStart = 0.0f;
    float m_scrollPosition = 0.0f;
    float m_scrollTarget = 0.0f;
    float m_scrollElapsed = 0.0f;
};
