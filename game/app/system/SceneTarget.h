#pragma once

#include "Rendering/RenderTarget.h"

#include <cstdint>

class RenderDevice;

// The render target the scene is drawn into before its post effects: the
// back buffer's size (the window's while there is none) with the chosen
// antialiasing. It goes when the device is lost and comes back when the
// device is reset or the antialiasing changes.
class SceneTarget final
{
public:
    // device may be null (no rendering): there is then no target.
    SceneTarget(RenderDevice* device, uint32_t windowWidth, uint32_t windowHeight)
        : m_device(device), m_windowWidth(windowWidth), m_windowHeight(windowHeight)
    {
    }

    void Create();
    void Release();
    // Makes the target again when the level differs.
    void SetAntialiasing(uint32_t level);

    const RenderTargetRef& Get() const { return m_target; }

private:
    RenderDevice* m_device;
    uint32_t m_windowWidth;
    uint32_t m_windowHeight;
    uint32_t m_antialiasing = 0;
    RenderTargetRef m_target;
};
