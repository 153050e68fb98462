#include "game/worldview/view/WorldNotifications.h"

#include "Core/String.h"
#include "game/match/play/MatchMenu.h"

void WorldNotifications::Update(float frameDelta, MatchMenu& menu)
{
    if (!m_showing)
    {
        if (m_texts.IsEmpty())
            return;
        m_remaining = kShowSeconds;
        m_showing = true;
        // "$" marks the label as literal text rather than a text key.
        const String label = ConcatString("$", NarrowString(m_texts.Front()));
        menu.ShowLargeDialog(kDialogLabelOnly, label.CStr());
        return;
    }
    m_remaining -= frameDelta;
    if (m_remaining >= 0.0f)
        return;
    m_remaining = 0.0f;
    m_showing = false;
    m_texts.Erase(m_texts.begin());
    // The next text replaces the label; once none is left the dialog goes,
    // so the last notice does not stay over the match for good. A dialog of
    // the active menu is that menu's own and stays.
    if (m_texts.IsEmpty() && !menu.IsActive())
        menu.HideLargeDialog();
}

WorldNotifications& WorldNotifications::Get()
{
    static WorldNotifications s_queue;
    return s_queue;
}

void QueueNotification(const WString& text)
{
    WorldNotifications::Get().Queue(text);
}

bool IsNotificationPending()
{
    return WorldNotifications::Get().IsPending();
}
