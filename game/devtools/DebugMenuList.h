#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "game/devtools/DebugMenuRow.h"
#include "game/match/turns/DebugPage.h"

// DebugMenuList: a developer page: a title and rows numbered by id, with a
// cursor that stops only on enabled, visible rows. The owner adds a row for
// every id from 0 up before the page is drawn or its cursor moves; rows are
// never removed, only hidden. Drawn in mode 1 on screen every frame; in any
// other mode written to the debugger output once per change.
class DebugMenuList final : public DebugPage
{
public:
    explicit DebugMenuList(const String& title) : m_title(title) {}

    // Stores the row at slot id, growing the slots as needed; the first row
    // added becomes the selection whatever its flags.
    void AddRow(const SharedPtr<DebugMenuRow>& row);

    const String& GetTitle() const { return m_title; }
    uint32_t GetRowCount() const { return static_cast<uint32_t>(m_rows.Size()); }
    const SharedPtr<DebugMenuRow>& GetRow(uint32_t index) const { return m_rows[index]; }
    DebugMenuRow* GetSelected() const { return m_selected; }

    void Select(DebugMenuRow* row);
    // Selects the first selectable row; nothing changes when there is none.
    void SelectFirst();
    // Walk to the next (previous) selectable row with wrap-around; a walk
    // that comes full circle stays on the start row. Both mark the list
    // changed unless it has fewer than two slots.
    void SelectNext() override;
    void SelectPrevious() override;
    int32_t GetSelectedId() const override { return m_selected != nullptr ? m_selected->GetId() : -1; }

    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    void Draw(int32_t mode) override;
    // The text the debugger output receives: title and one line per visible
    // row, then "--" in mode 0; each line ends in "\n".
    String WriteText(int32_t mode) const;
    // "*5: label" for the selected row 5, "X" before a disabled row, " "
    // before others.
    String FormatLine(uint32_t index) const;

private:
    void Walk(int32_t step);

    String m_title;
    Vector<SharedPtr<DebugMenuRow>> m_rows;
    DebugMenuRow* m_selected = nullptr;
    bool m_changed = false;
};

// The label of a row that chooses one of a list of items: "<-- name-->" with
// two or more items, "--- name---" with one, "--- None available ---" with none.
String MakeSelectorLabel(const String& name, uint32_t itemCount);
