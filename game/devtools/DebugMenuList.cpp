/*
 * Keeps a developer page's rows in slots indexed by row id, with a pointer to the selected row,
 * and draws the visible rows either as on-screen debug text or as text written to stderr. Adding a
 * row, selecting or walking sets m_changed. Off-screen drawing writes only while it is set, and
 * both drawing paths clear it, so the owner sets it again whenever the output must be redone.
 */
#include "game/devtools/DebugMenuList.h"

#include <cstdio>

#include "Core/Format.h"
#include "DebugText/DebugText.h"

namespace
{
constexpr float kTextScale = 0.6f;
constexpr float kLineStep = 0.03f;
constexpr int32_t kDrawOnScreen = 1;

void DrawLine(const String& text, float y)
{
    // White text at scale 0.6, placed at the left edge and at height y.
    DrawDebugText(text, ColourRgb{1.0f, 1.0f, 1.0f}, kTextScale, 0.0f, y, 0, 0, 1.0f, 1.0f, 0, 0);
}
} // namespace

void DebugMenuList::AddRow(const SharedPtr<DebugMenuRow>& row)
{
    const size_t id = static_cast<size_t>(row->GetId());
    if (id >= m_rows.Size())
        m_rows.Resize(id + 1);
    // Slots that the resize skips hold no row until their own ids are added; the drawing loops and
    // the walk test for that.
    m_rows[id] = row;
    if (m_selected == nullptr)
        m_selected = row.Get();
    m_changed = true;
}

void DebugMenuList::Select(DebugMenuRow* row)
{
    m_selected = row;
    m_changed = true;
}

void DebugMenuList::SelectFirst()
{
    for (const SharedPtr<DebugMenuRow>& row : m_rows)
    {
        if (row && row->IsSelectable())
        {
            Select(row.Get());
            return;
        }
    }
}

void DebugMenuList::SelectNext()
{
    Walk(1);
}

void DebugMenuList::SelectPrevious()
{
    Walk(-1);
}

void DebugMenuList::Walk(int32_t step)
{
    // With fewer than two slots there is nowhere to go, and the walk leaves the selection and the
    // changed flag alone.
    const int32_t count = static_cast<int32_t>(m_rows.Size());
    if (count < 2 || m_selected == nullptr)
        return;
    const int32_t start = m_selected->GetId();
    int32_t slot = start;
    for (;;)
    {
        // Adding count keeps the left side non-negative for a step of -1, so with 5 slots a walk
        // back from slot 0 gives (0 - 1 + 5) % 5 = 4. After at most count steps the slot is start
        // again, which ends the loop.
        slot = (slot + step + count) % count;
        const DebugMenuRow* row = m_rows[static_cast<size_t>(slot)].Get();
        // An empty slot breaks the owner's contract; the walk passes over it.
        if (slot == start || (row != nullptr && row->IsSelectable()))
            break;
    }
    Select(m_rows[static_cast<size_t>(slot)].Get());
}

String DebugMenuList::FormatLine(uint32_t index) const
{
    // The slot is dereferenced without a test, so callers pass only indices of filled slots.
    const DebugMenuRow& row = *m_rows[index];
    const char* prefix = " ";
    // A disabled mark wins over the selection mark. Rows are matched by id rather than by pointer.
    if (!row.IsEnabled())
        prefix = "X";
    else if (m_selected != nullptr && row.GetId() == m_selected->GetId())
        prefix = "*";
    return String((Format("{0}{1}: {2}") << prefix << index << row.GetLabel()).CStr());
}

String DebugMenuList::WriteText(int32_t mode) const
{
    String text(m_title);
    text.Append("\n");
    for (uint32_t i = 0; i < GetRowCount(); ++i)
    {
        if (!m_rows[i] || !m_rows[i]->IsVisible())
            continue;
        text.Append(FormatLine(i));
        text.Append("\n");
    }
    // Only mode 0 closes the block with a separator; other off-screen modes end after the last
    // row.
    if (mode == 0)
        text.Append("--\n");
    return text;
}

void DebugMenuList::Draw(int32_t mode)
{
    // Any mode but 1 goes to stderr, and only when something changed since the last write.
    if (mode != kDrawOnScreen)
    {
        if (!m_changed)
            return;
        std::fputs(WriteText(mode).CStr(), stderr);
        std::fflush(stderr);
        m_changed = false;
        return;
    }
    DrawLine(m_title, 0.0f);
    uint32_t line = 1;
    for (uint32_t i = 0; i < GetRowCount(); ++i)
    {
        if (!m_rows[i] || !m_rows[i]->IsVisible())
            continue;
        DrawLine(FormatLine(i), static_cast<float>(line) * kLineStep);
        ++line;
    }
    // Clearing here means a later switch to an off-screen mode writes only after the next change.
    m_changed = false;
}

String MakeSelectorLabel(const String& name, uint32_t itemCount)
{
    if (itemCount == 0)
        return String("--- None available ---");
    String label(itemCount == 1 ? "--- " : "<-- ");
    label.Append(name);
    label.Append(itemCount == 1 ? "---" : "-->");
    return label;
}
