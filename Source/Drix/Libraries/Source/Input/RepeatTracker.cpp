#include "Input/RepeatTracker.h"

#include "Input/InputManager.h"

#include <cmath>

RepeatTracker::RepeatTracker(const ChordState* source, const RepeatOptions& options)
    : m_source(source), m_options(options), m_timer(CreateFloatTimer(true))
{
    // Show the source's edge of this frame.
    m_upNow = m_source->IsUp();
    m_upBefore = m_upNow;
    if (m_source->JustPressed())
        m_upBefore = true;
    else if (m_source->JustReleased())
        m_upBefore = false;
    if (InputManager* manager = InputManager::Get())
        manager->AddTracker(this);
}

RepeatTracker::~RepeatTracker()
{
    if (InputManager* manager = InputManager::Get())
        manager->RemoveTracker(this);
}

void RepeatTracker::Update()
{
    m_upBefore = m_upNow;
    m_upNow = m_source->IsUp();
    if (m_options.enabled == 0)
        return;
    if (m_source->JustPressed())
    {
        m_timer->SetElapsed(0.0f);
        m_timer->SetRunning(true);
    }
    m_timer->Update();
    if (m_source->IsDown())
    {
        // Down until the delay has passed, then up for upTime and down for
        // downTime in turn. The delay is tested on its own: before it the
        // remainder is negative, except at exact multiples of the period, where
        // it is -0 and would read as a spurious release.
        const float sinceDelay = m_timer->GetElapsed() - m_options.delay;
        const float phase = std::fmod(sinceDelay, m_options.upTime + m_options.downTime);
        m_upNow = sinceDelay >= 0.0f && phase >= 0.0f && phase < m_options.upTime;
    }
}
