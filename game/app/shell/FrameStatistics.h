#pragma once

#include "Rendering/Renderer/ShadowPassTally.h"

#include <cstdint>

class BatchRenderer;
class FramePassTimer;

// Measures presented frames for the developers' frame-rate line: every
// `framesPerReport` frames it writes to standard error
//   frame stats: <n> frames, wall <ms> ms, main thread <ms> ms, all threads
//   <ms> ms per frame (<fps> fps)
// Wall time runs from one report to the next; main-thread time is the
// processor time the presenting thread used in that span, so the difference
// is what the thread waited (for the GL driver's drawing threads, mostly);
// all-threads time adds the driver's and the planner's threads: the work a
// frame took, which unlike wall time does not grow when other programs share
// the processors.
// Given the scene renderer, a second line says what its shadow map passes
// did in the span:
//   shadow map: drawn <d> of <p> passes (light moved <l>, casters changed
//   <c>, casters settled <s>, contents unknown <u>), static map drawn <t>
//   times with <k> casters, <y> dynamic casters and <n> of <m> casters per
//   drawn pass, culling off in <o> passes
// Given a pass timer that is on, a third line gives the wall and
// all-threads milliseconds per frame of each pass that took any:
//   pass times: <pass> <wall>/<all> ms, ...
// With `alternateRenderers`, the scene renderer given switches between ours
// and the reference after each span, and each frame line ends with the one
// that drew the span: ", drawn by ours" or ", drawn by the reference". The
// kFramesAfterSwitch frames after a switch belong to no span: the renderer
// switched to finds its caches out of date then (its shadow maps are drawn
// again, moved casters settle), which a renderer drawing every frame does
// not.
// With 0 frames per report it does nothing.
class FrameStatistics
{
public:
    static constexpr uint32_t kFramesAfterSwitch = 10;

    explicit FrameStatistics(uint32_t framesPerReport = 0, bool alternateRenderers = false)
        : m_framesPerReport(framesPerReport), m_alternateRenderers(alternateRenderers)
    {
    }

    // Called by the thread that presents, once per presented frame.
    void OnFramePresented(BatchRenderer* sceneRenderer = nullptr, FramePassTimer* passTimer = nullptr);

private:
    // The shadow line of a span; none when no scene was drawn.
    static void ReportShadowPasses(const ShadowPassTally& tally);
    static void ReportPassTimes(FramePassTimer& timer);

    uint32_t m_framesPerReport;
    bool m_alternateRenderers;
    uint32_t m_framesToSkip = 0;
    uint32_t m_frames = 0;
    double m_wallStart = 0.0;
    double m_cpuStart = 0.0;
    double m_processCpuStart = 0.0;
};
