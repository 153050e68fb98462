#pragma once

#include <cstdint>

#include "Core/List.h"
#include "Core/WString.h"

class MatchMenu;

// Short texts (achievements, titles, tutorial hints) shown one after another
// in the menu's large dialog, each for a fixed time of drawn frames. One queue
// serves the whole process: texts queued while no match is drawn wait for the
// next world view that draws.
class WorldNotifications
{
public:
    static constexpr float kShowSeconds = 4.0f;
    // The large dialog's kind with a label only: no buttons, no busy sign.
    static constexpr uint32_t kDialogLabelOnly = 4;

    void Queue(const WString& text) { m_texts.PushBack(text); }
    // True while a text is shown or waits.
    bool IsPending() const { return m_remaining > 0.0f || !m_texts.IsEmpty(); }
    // One drawn frame of frameDelta seconds: shows the next text when idle,
    // counts the shown text down and drops it when its time has run out.
    // After the last text the dialog is hidden, unless a menu page is open
    // over the match (it owns the dialog then).
    void Update(float frameDelta, MatchMenu& menu);

    // The process's queue.
    static WorldNotifications& Get();

private:
    List<WString> m_texts;
    float m_remaining = 0.0f;
    bool m_showing = false;
};

// The process's queue, as the listeners raise texts and the match waits for
// them.
void QueueNotification(const WString& text);
bool IsNotificationPending();
