/*
 * Holds the single process-wide message log behind create, get and destroy functions; Write
 * appends a copied line.
 */
#include "Core/MessageLog.h"

#include "Core/OwnerPtr.h"

namespace
{
OwnerPtr<MessageLog> g_messageLog;
}

MessageLog::MessageLog(uint32_t divisor) : m_divisor(divisor) {}

void MessageLog::Write(const char* text, const ColourRgb& colour)
{
    m_entries.PushBack(MessageLogEntry{String(text), colour});
}

MessageLog* CreateMessageLog(uint32_t divisor)
{
    // Reset frees any earlier log, so pointers to it become invalid.
    g_messageLog.Reset(new MessageLog(divisor));
    return g_messageLog.Get();
}

MessageLog* GetMessageLog()
{
    return g_messageLog.Get();
}

void DestroyMessageLog()
{
    g_messageLog.Reset();
}
