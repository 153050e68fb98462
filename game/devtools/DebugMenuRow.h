#pragma once

#include <cstdint>

#include "Core/String.h"

// DebugMenuRow: one numbered row of a developer page. Its id is its slot in
// the list. A disabled row is drawn with an "X"; an invisible row takes no
// line. Changing a row does not mark the list changed: the owner does that
// when the change must reach the debugger output.
class DebugMenuRow
{
public:
    DebugMenuRow(const String& label, int32_t id, bool enabled, bool visible)
        : m_label(label), m_id(id), m_enabled(enabled), m_visible(visible)
    {
    }

    const String& GetLabel() const { return m_label; }
    void SetLabel(const String& label) { m_label = label; }
    int32_t GetId() const { return m_id; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // The cursor stops only on a row that can be activated and is seen.
    bool IsSelectable() const { return m_enabled && m_visible; }

private:
    String m_label;
    int32_t m_id;
    bool m_enabled;
    bool m_visible;
};
