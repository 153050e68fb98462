/*
 * Reads an action as one button over its chords' trackers: down, just pressed or just released
 * when any tracker is, and up only when every tracker is up, so with no trackers it reads up.
 * Because release needs only one tracker, JustReleased can be true while another tracker keeps the
 * action down.
 */
#include "Input/ActionState.h"

#include "Input/RepeatTracker.h"

bool ActionState::IsDown() const
{
    for (const RepeatTracker* tracker : m_trackers)
    {
        if (tracker->IsDown())
            return true;
    }
    return false;
}

bool ActionState::JustPressed() const
{
    for (const RepeatTracker* tracker : m_trackers)
    {
        if (tracker->JustPressed())
            return true;
    }
    return false;
}

bool ActionState::JustReleased() const
{
    for (const RepeatTracker* tracker : m_trackers)
    {
        if (tracker->JustReleased())
            return true;
    }
    return false;
}

bool ActionState::IsUp() const
{
    for (const RepeatTracker* tracker : m_trackers)
    {
        if (!tracker->IsUp())
            return false;
    }
    return true;
}

void ActionState::AddTracker(RepeatTracker* tracker)
{
    // ActionBinding::AttachDevice offers the tracker of every complete chord on each call, so
    // repeats are dropped here.
    if (!HasTracker(tracker))
        m_trackers.PushBack(tracker);
}

void ActionState::RemoveTracker(RepeatTracker* tracker)
{
    RepeatTracker** listed = FindPointer(m_trackers.Begin(), m_trackers.End(), tracker);
    if (listed != m_trackers.End())
        m_trackers.Erase(listed);
}

bool ActionState::HasTracker(const RepeatTracker* tracker) const
{
    return FindPointer(m_trackers.Begin(), m_trackers.End(), tracker) != m_trackers.End();
}
