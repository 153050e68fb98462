#include "DebugText/WatchPanel.h"

#include <unordered_map>

namespace
{
std::unordered_map<uint64_t, std::unique_ptr<WatchPanel>> s_panels;
}

WatchPanel::WatchPanel(const String& name, float x, float y, float width, float height)
    : m_name(name), m_window(x, y, width, height, 0.025f, 0.75f)
{
}

void WatchPanel::AddWatch(const String& label, std::shared_ptr<ValueFunction> value)
{
    m_watches.emplace_back(label, std::move(value));
}

void WatchPanel::RemoveWatch(const String& label)
{
    const StringId id(label);
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it)
        if (StringId(it->first) == id)
        {
            m_watches.erase(it);
            return;
        }
}

void WatchPanel::Draw()
{
    m_window.Clear();
    if (m_showTitle)
    {
        m_window.AddText(m_name);
        m_window.AddText(String());
    }
    for (const auto& watch : m_watches)
    {
        const String value = watch.second && *watch.second ? (*watch.second)() : String();
        m_window.AddText(String::Concat(String::ConcatCString(watch.first, ": "), value));
    }
    m_window.Draw();
}

void AddWatchPanel(std::unique_ptr<WatchPanel> panel)
{
    const uint64_t id = StringId(panel->GetName()).GetValue();
    s_panels[id] = std::move(panel);
}

void RemoveWatchPanel(StringId name)
{
    s_panels.erase(name.GetValue());
}

WatchPanel* FindWatchPanel(StringId name)
{
    const auto found = s_panels.find(name.GetValue());
    return found == s_panels.end() ? nullptr : found->second.get();
}

bool HasWatchPanel(StringId name)
{
    return FindWatchPanel(name) != nullptr;
}

void DrawWatchPanels()
{
    for (auto& panel : s_panels)
        panel.second->Draw();
}

void DestroyWatchPanels()
{
    s_panels.clear();
}
