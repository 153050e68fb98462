/*
 * Measures frame cost over spans of m_framesPerReport presented frames. It prints per-frame wall,
 * main-thread and whole-process times to stderr, then the shadow-pass tally and per-pass averages.
 * OnFramePresented drives all of this. The first frame of a span only sets the start marks and
 * drains both tallies, so each report covers just the frames inside its span.
 */
#include "game/app/shell/FrameStatistics.h"

#include "Rendering/FramePassTimer.h"
#include "Rendering/Renderer/BatchRenderer.h"
#include "platform/os/HighResolutionClock.h"

#include <cstdio>

void FrameStatistics::ReportShadowPasses(const ShadowPassTally& tally)
{
    if (tally.passes == 0)
        return;
    // The divisor falls back to 1 when no pass was drawn, so the averages print as raw totals
    // rather than dividing by zero. For example, 0 drawn and 40 offered prints 40.0.
    const double drawn = tally.drawn > 0 ? static_cast<double>(tally.drawn) : 1.0;
    std::fprintf(stderr,
                 "shadow map: drawn %u of %u passes (light moved %u, casters changed %u, casters settled %u, "
                 "contents unknown %u), static map drawn %u times with %.1f casters, %.1f dynamic casters "
                 "and %.1f of %.1f casters per drawn pass, culling off in %u passes\n",
                 tally.drawn, tally.passes, tally.lightMoved, tally.castersChanged, tally.castersSettled,
                 tally.contentsUnknown, tally.staticDrawn,
                 tally.staticDrawn > 0 ? static_cast<double>(tally.staticCastersDrawn) / tally.staticDrawn
                                       : 0.0,
                 static_cast<double>(tally.dynamicCastersDrawn) / drawn,
                 static_cast<double>(tally.castersDrawn) / drawn,
                 static_cast<double>(tally.castersOffered) / drawn, tally.cullingOff);
}

void FrameStatistics::ReportPassTimes(FramePassTimer& timer)
{
    // Take runs before the enabled check, so the timer is drained at every report even when it is
    // disabled.
    const FramePassTimes times = timer.Take();
    if (!timer.IsEnabled() || times.frames == 0)
        return;
    std::fprintf(stderr, "pass times:");
    const char* separator = " ";
    for (size_t i = 0; i < static_cast<size_t>(FramePass::Count); ++i)
    {
        // Passes with no time on either clock are left out. Each printed pair is wall then
        // processor milliseconds, averaged over the frames.
        if (times.wallMs[i] <= 0.0 && times.processorMs[i] <= 0.0)
            continue;
        std::fprintf(stderr, "%s%s %.2f/%.2f ms", separator,
                     FramePassTimer::GetName(static_cast<FramePass>(i)), times.wallMs[i] / times.frames,
                     times.processorMs[i] / times.frames);
        separator = ", ";
    }
    std::fprintf(stderr, "\n");
}

void FrameStatistics::OnFramePresented(BatchRenderer* sceneRenderer, FramePassTimer* passTimer)
{
    // A report length of 0 turns the statistics off entirely, including the pass timer's frame
    // count.
    if (m_framesPerReport == 0)
        return;
    if (passTimer != nullptr)
        passTimer->CountFrame();
    const double wall = Platform::GetClockSeconds();
    const double cpu = Platform::GetThreadCpuSeconds();
    const double processCpu = Platform::GetProcessCpuSeconds();
    // The first frame only starts the span: what came before it was start-up
    // (or, taking turns, the frames just after a switch).
    if (m_framesToSkip > 0)
    {
        --m_framesToSkip;
        // Clearing the start makes the branch below restart the span on each skipped frame.
        m_wallStart = 0.0;
    }
    if (m_wallStart == 0.0)
    {
        m_wallStart = wall;
        m_cpuStart = cpu;
        m_processCpuStart = processCpu;
        if (sceneRenderer != nullptr)
            sceneRenderer->TakeShadowPassTally();
        if (passTimer != nullptr)
            passTimer->Take();
        return;
    }
    // With m_framesPerReport at 60, the start frame plus 60 more frames print one report, dividing
    // 60 frame intervals by 60.
    if (++m_frames < m_framesPerReport)
        return;
    const double wallMs = (wall - m_wallStart) * 1000.0 / m_frames;
    const double cpuMs = (cpu - m_cpuStart) * 1000.0 / m_frames;
    const double processMs = (processCpu - m_processCpuStart) * 1000.0 / m_frames;
    const bool alternate = m_alternateRenderers && sceneRenderer != nullptr;
    const char* drawnBy = !alternate                          ? ""
                          : sceneRenderer->GetReferenceMode() ? ", drawn by the reference"
                                                              : ", drawn by ours";
    std::fprintf(stderr,
                 "frame stats: %u frames, wall %.2f ms, main thread %.2f ms, all threads %.2f ms per frame "
                 "(%.1f fps)%s\n",
                 m_frames, wallMs, cpuMs, processMs, wallMs > 0.0 ? 1000.0 / wallMs : 0.0, drawnBy);
    if (sceneRenderer != nullptr)
        ReportShadowPasses(sceneRenderer->TakeShadowPassTally());
    if (passTimer != nullptr)
        ReportPassTimes(*passTimer);
    if (alternate)
    {
        // The renderer flips after the report, so the next span measures the other mode.
        // kFramesAfterSwitch frames pass before that span starts.
        sceneRenderer->SetReferenceMode(!sceneRenderer->GetReferenceMode());
        m_framesToSkip = kFramesAfterSwitch;
    }
    // Without a switch, the report frame becomes the next span's start, so consecutive spans leave
    // no gap.
    m_frames = 0;
    m_wallStart = wall;
    m_cpuStart = cpu;
    m_processCpuStart = processCpu;
}
