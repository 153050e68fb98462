#pragma once
// Named panels of labelled values drawn in a debug text window.

#include "Core/String.h"
#include "Core/StringId.h"
#include "DebugText/DebugTextWindow.h"

#include <functional>
#include <memory>
#include <vector>

class WatchPanel
{
public:
    using ValueFunction = std::function<String()>;

    WatchPanel(const String& name, float x, float y, float width, float height);

    void AddWatch(const String& label, std::shared_ptr<ValueFunction> value);
    // Removes the first watch of that label, keeping the others in order.
    void RemoveWatch(const String& label);
    void SetShowTitle(bool show) { m_showTitle = show; }
    void Draw();
    const String& GetName() const { return m_name; }
    size_t GetWatchCount() const { return m_watches.size(); }

private:
    String m_name;
    std::vector<std::pair<String, std::shared_ptr<ValueFunction>>> m_watches;
    DebugTextWindow m_window;
    bool m_showTitle = false;
};

void AddWatchPanel(std::unique_ptr<WatchPanel> panel);
void RemoveWatchPanel(StringId name);
WatchPanel* FindWatchPanel(StringId name);
bool HasWatchPanel(StringId name);
void DrawWatchPanels();
void DestroyWatchPanels();
