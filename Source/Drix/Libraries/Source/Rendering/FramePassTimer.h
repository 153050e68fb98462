#pragma once
// Developers' measuring aid: where a frame's time goes, pass by pass. When
// on, entering a pass first waits until the GPU has carried out everything
// sent so far and charges the wall and all-threads processor time since the
// last entry to the pass being left. The wait serialises the CPU and the
// GPU driver's threads, so a measured frame is slower than a real one: the
// figures say where the work is, not how fast the frame is. Off (the
// default), entering a pass does nothing.

#include <cstddef>
#include <cstdint>

namespace Platform
{
class GpuDevice;
}

enum class FramePass : uint8_t
{
    // Everything outside the named passes: the game's update, batching, the
    // scene's submission.
    Other,
    ShadowStatic,
    // The shadow map: a copy of the static map with the moving casters over
    // it, or the whole map drawn when there is no static map.
    ShadowDynamic,
    Depth,
    Opaque,
    Transparent,
    Particles,
    PostEffects,
    Overlays,
    Hud,
    Menu,
    Present,
    Count
};

struct FramePassTimes
{
    uint32_t frames = 0;
    double wallMs[static_cast<size_t>(FramePass::Count)] = {};
    double processorMs[static_cast<size_t>(FramePass::Count)] = {};
};

class FramePassTimer
{
public:
    // `gpu` is waited for; null waits for nothing.
    explicit FramePassTimer(Platform::GpuDevice* gpu) : m_gpu(gpu) {}

    void SetEnabled(bool on);
    bool IsEnabled() const { return m_enabled; }
    // Ends the current pass and starts `pass`; returns the pass left.
    FramePass Enter(FramePass pass);
    // One presented frame ends.
    void CountFrame() { ++m_times.frames; }
    // The times since the last call (summed, not per frame); starts anew.
    FramePassTimes Take();
    static const char* GetName(FramePass pass);

private:
    Platform::GpuDevice* m_gpu;
    bool m_enabled = false;
    FramePass m_current = FramePass::Other;
    double m_wallStart = 0.0;
    double m_processorStart = 0.0;
    FramePassTimes m_times;
};
