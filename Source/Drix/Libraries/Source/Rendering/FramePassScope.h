#pragma once

#include "Rendering/FramePassTimer.h"

class RenderDevice;

// Charges its lifetime to a pass of the device's pass timer, then goes back
// to the pass it found. A null device times nothing.
class FramePassScope
{
public:
    FramePassScope(RenderDevice* device, FramePass pass);
    ~FramePassScope();
    FramePassScope(const FramePassScope&) = delete;
    FramePassScope& operator=(const FramePassScope&) = delete;

private:
    FramePassTimer* m_timer = nullptr;
    FramePass m_outer = FramePass::Other;
};
