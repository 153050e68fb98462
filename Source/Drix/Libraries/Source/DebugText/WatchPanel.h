#pragma once
// Named panels of labelled values drawn in a debug text window.

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "DebugText/DebugTextWindow.h"

// The source of one watched value, asked for its text at every draw.
class WatchValue
{
public:
    virtual ~WatchValue() = default;
    virtual String GetText() = 0;
};

class WatchPanel
{
public:
    WatchPanel(const String& name, float x, float y, float width, float height);

    // The panel keeps the value alive; an empty value shows as an empty text.
    void AddWatch(const String& label, const SharedPtr<WatchValue>& value);
    // Removes the first watch of that label, keeping the others in order.
    void RemoveWatch(const String& label);
    void SetShowTitle(bool show) { m_showTitle = show; }
    void Draw();
    const String& GetName() const { return m_name; }
    size_t GetWatchCount() const { return m_watches.Size(); }

private:
    struct Watch
    {
        String label;
        SharedPtr<WatchValue> value;
    };

    String m_name;
    Vector<Watch> m_watches;
    DebugTextWindow m_window;
    bool m_showTitle = false;
};

void AddWatchPanel(OwnerPtr<WatchPanel> panel);
void RemoveWatchPanel(StringId name);
WatchPanel* FindWatchPanel(StringId name);
bool HasWatchPanel(StringId name);
void DrawWatchPanels();
void DestroyWatchPanels();
