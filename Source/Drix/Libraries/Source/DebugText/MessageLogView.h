#pragma once
// Draws the message log's lines with the debug text renderer, each with a
// one-unit drop shadow, scrolling smoothly to a target offset.
//
// The display state sits here rather than in MessageLog itself, whose
// fields are not reachable from outside the Core library.

#include "Core/MessageLog.h"

#include <cstdint>

class MessageLogView
{
public:
    static constexpr float kScrollDuration = 0.25f;

    explicit MessageLogView(uint32_t divisor) : m_divisor(divisor) {}

    float GetScrollPosition() const { return m_scrollPosition; }
    void ScrollTo(float target);
    bool IsScrollDone() const { return m_scrollTarget == m_scrollPosition; }
    float GetLineHeight() const { return m_lineHeight; }
    void SetDivisor(uint32_t divisor) { m_divisor = divisor; }
    float GetElapsed() const { return m_scrollElapsed; }
    // Queues the log's lines at (x, y) / divisor, advancing the scroll by dt seconds.
    void Draw(const MessageLog& log, float x, float y, float dt);

private:
    uint32_t m_divisor;
    float m_textScale = 0.5f;
    float m_lineHeight = 20.0f;
    float m_scrollStart = 0.0f;
    float m_scrollPosition = 0.0f;
    float m_scrollTarget = 0.0f;
    float m_scrollElapsed = 0.0f;
};
