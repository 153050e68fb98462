/*
 * Keeps named panels in a process-wide map and redraws each one by rebuilding its window's lines
 * from the watches' current texts. The map holds the panels through shared pointers, so removing a
 * panel or replacing the map releases it.
 */
#include "DebugText/WatchPanel.h"

#include "Core/HashMap.h"

namespace
{
// The panels by the StringId value of their names.
HashMap<uint64_t, SharedPtr<WatchPanel>> s_panels;
} // namespace

WatchPanel::WatchPanel(const String& name, float x, float y, float width, float height)
    : m_name(name), m_window(x, y, width, height, 0.025f, 0.75f)
{
}

void WatchPanel::AddWatch(const String& label, const SharedPtr<WatchValue>& value)
{
    m_watches.PushBack(Watch{label, value});
}

void WatchPanel::RemoveWatch(const String& label)
{
    const StringId id(label);
    for (size_t i = 0; i < m_watches.Size(); ++i)
    {
        if (StringId(m_watches[i].label) == id)
        {
            m_watches.EraseAt(i);
            return;
        }
    }
}

void WatchPanel::Draw()
{
    // The window is refilled on every draw, so its lines and scroll index start over each time. An
    // empty text adds a blank line after the title.
    m_window.Clear();
    if (m_showTitle)
    {
        m_window.AddText(m_name);
        m_window.AddText(String());
    }
    for (const Watch& watch : m_watches)
    {
        const String value = watch.value ? watch.value->GetText() : String();
        m_window.AddText(String::Concat(String::ConcatCString(watch.label, ": "), value));
    }
    m_window.Draw();
}

void AddWatchPanel(OwnerPtr<WatchPanel> panel)
{
    const uint64_t id = StringId(panel->GetName()).GetValue();
    // Ownership passes from the caller's owner pointer to a shared pointer in the map.
    s_panels.Insert(id, SharedPtr<WatchPanel>(panel.Detach()));
}

void RemoveWatchPanel(StringId name)
{
    s_panels.Remove(name.GetValue());
}

WatchPanel* FindWatchPanel(StringId name)
{
    SharedPtr<WatchPanel>* found = s_panels.Find(name.GetValue());
    return found == nullptr ? nullptr : found->Get();
}

bool HasWatchPanel(StringId name)
{
    return FindWatchPanel(name) != nullptr;
}

void DrawWatchPanels()
{
    // Panels are drawn in the map's slot order, not in the order they were added.
    for (uint32_t i = 0; i < s_panels.SlotCount(); ++i)
    {
        if (s_panels.IsUsed(i))
            s_panels.ValueAt(i)->Draw();
    }
}

void DestroyWatchPanels()
{
    s_panels = HashMap<uint64_t, SharedPtr<WatchPanel>>();
}
