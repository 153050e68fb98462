/*
 * Eases the scroll position from where ScrollTo left it toward its target. The log's entries are
 * then drawn below that offset, each drawn twice per frame.
 */
#include "DebugText/MessageLogView.h"

#include "DebugText/DebugText.h"
#include "Math/NumericFunctions.h"

#include <algorithm>

void MessageLogView::ScrollTo(float target)
{
    m_scrollStart = m_scrollPosition;
    m_scrollTarget = target;
    m_scrollElapsed = 0.0f;
}

void MessageLogView::Draw(const MessageLog& log, float x, float y, float dt)
{
    if (!log.IsEnabled())
        return;
    m_scrollElapsed += dt;
    // t reaches 1 once 0.25 s of dt has built up, so a dt of 0.1 gives a t of 0.4. A disabled log
    // returns early and does not advance the scroll.
    const float t = std::min(m_scrollElapsed / kScrollDuration, 1.0f);
    m_scrollPosition = EaseInOut(m_scrollStart, m_scrollTarget, t, 3.0f);
    // A divisor of 0 would put the text at infinity: it counts as 1.
    const float d = static_cast<float>(std::max<uint32_t>(log.GetDivisor(), 1));
    float offset = m_scrollPosition;
    const Vector<MessageLogEntry>& entries = log.GetEntries();
    for (size_t i = 0; i < entries.Size(); ++i)
    {
        // The black copy, one unit down and right, is queued first so the coloured text lands on
        // top of it.
        DrawDebugText(entries[i].text, {0.0f, 0.0f, 0.0f}, m_textScale, (x + 1.0f) / d,
                      (y + offset + 1.0f) / d, 0, 0, 1.0f, 1.0f, 0, 0);
        DrawDebugText(entries[i].text, entries[i].colour, m_textScale, x / d, (y + offset) / d, 0, 0, 1.0f,
                      1.0f, 0, 0);
        offset += m_lineHeight;
    }
}
