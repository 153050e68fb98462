/*
 * Accumulates wall and process processor time per pass. Enter charges the time since the last
 * switch to the pass being left, Take hands out and clears the totals, and SetEnabled restarts
 * everything.
 */
#include "Rendering/FramePassTimer.h"

#include "platform/gpu/GpuDevice.h"
#include "platform/os/HighResolutionClock.h"

void FramePassTimer::SetEnabled(bool on)
{
    m_enabled = on;
    // Switching on and switching off both restart at Other with cleared totals and a fresh start
    // time.
    m_current = FramePass::Other;
    m_wallStart = Platform::GetClockSeconds();
    m_processorStart = Platform::GetProcessCpuSeconds();
    m_times = FramePassTimes();
}

FramePass FramePassTimer::Enter(FramePass pass)
{
    const FramePass left = m_current;
    m_current = pass;
    // The current pass is tracked even while off; re-entering the same pass neither waits nor
    // charges.
    if (!m_enabled || pass == left)
        return left;
    // Waiting first charges the GPU work sent during the pass being left to that pass. Leaving
    // Opaque begun at 10.000 s when the clock reads 10.004 s adds 4 ms to its wall time.
    if (m_gpu != nullptr)
        m_gpu->Finish();
    const double wall = Platform::GetClockSeconds();
    const double processor = Platform::GetProcessCpuSeconds();
    const auto index = static_cast<size_t>(left);
    m_times.wallMs[index] += (wall - m_wallStart) * 1000.0;
    m_times.processorMs[index] += (processor - m_processorStart) * 1000.0;
    m_wallStart = wall;
    m_processorStart = processor;
    return left;
}

FramePassTimes FramePassTimer::Take()
{
    const FramePassTimes times = m_times;
    m_times = FramePassTimes();
    return times;
}

const char* FramePassTimer::GetName(FramePass pass)
{
    switch (pass)
    {
    case FramePass::Other:
        return "other";
    case FramePass::ShadowStatic:
        return "shadow static";
    case FramePass::ShadowDynamic:
        return "shadow dynamic";
    case FramePass::Depth:
        return "depth";
    case FramePass::Opaque:
        return "opaque";
    case FramePass::Transparent:
        return "transparent";
    case FramePass::Particles:
        return "particles";
    case FramePass::PostEffects:
        return "post effects";
    case FramePass::Overlays:
        return "overlays";
    case FramePass::Hud:
        return "hud";
    case FramePass::Menu:
        return "menu";
    case FramePass::Present:
        return "present";
    case FramePass::Count:
        break;
    }
    return "?";
}
