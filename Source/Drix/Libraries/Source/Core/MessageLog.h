#pragma once

#include "Core/String.h"
#include "Core/Vector.h"
#include "Math/ColourRgb.h"

#include <cstdint>

// One line of the message log.
struct MessageLogEntry
{
    String text;
    ColourRgb colour;
};

// A process-wide log of coloured text lines (the online room service writes
// its details in white, errors in red and progress in green). It keeps every
// line until it is destroyed. Created and destroyed by the application; main
// thread only.
class MessageLog
{
public:
    explicit MessageLog(uint32_t divisor);

    // Appends a copy of the text with its colour.
    void Write(const char* text, const ColourRgb& colour);
    void Write(const String& text, const ColourRgb& colour) { Write(text.CStr(), colour); }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    const Vector<MessageLogEntry>& GetEntries() const { return m_entries; }
    // The screen divisor the log is drawn with (its view divides positions by it).
    uint32_t GetDivisor() const { return m_divisor; }

private:
    uint32_t m_divisor;
    Vector<MessageLogEntry> m_entries;
    bool m_enabled = true;
};

// Makes the process-wide log (replacing an earlier one).
MessageLog* CreateMessageLog(uint32_t divisor);
// The log, or null when none exists.
MessageLog* GetMessageLog();
// Frees the log and its lines; GetMessageLog gives null afterwards.
void DestroyMessageLog();
