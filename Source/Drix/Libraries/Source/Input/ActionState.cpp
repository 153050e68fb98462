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
    if (!HasTracker(tracker))
        m_trackers.PushBack(tracker);
}

void ActionState::RemoveTracker(RepeatTracker* tracker)
{
    for (size_t i = 0; i < m_trackers.Size(); ++i)
    {
        if (m_trackers[i] == tracker)
        {
            m_trackers.EraseAt(i);
            return;
        }
    }
}

bool ActionState::HasTracker(const RepeatTracker* tracker) const
{
    for (const RepeatTracker* listed : m_trackers)
    {
        if (listed == tracker)
            return true;
    }
    return false;
}
