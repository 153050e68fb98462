/*
 * Each scope enters its pass and, on destruction, re-enters the pass it left, so nested scopes
 * unwind in order.
 */
#include "Rendering/FramePassScope.h"

#include "Rendering/RenderDevice.h"

FramePassScope::FramePassScope(RenderDevice* device, FramePass pass)
{
    if (device == nullptr)
        return;
    m_timer = &device->GetPassTimer();
    m_outer = m_timer->Enter(pass);
}

FramePassScope::~FramePassScope()
{
    if (m_timer != nullptr)
        m_timer->Enter(m_outer);
}
