#pragma once

#include "Rendering/Geometry.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/Texture.h"

class RenderTarget;

// Copies the scene's depth into a smaller target: one point sample per pixel,
// written both as colour (read by soft particles) and into the target's depth
// buffer (which reduced-size particles are depth-tested against).
class DepthDownsamplePass
{
public:
    explicit DepthDownsamplePass(RenderDevice* device);
    ~DepthDownsamplePass();
    DepthDownsamplePass(const DepthDownsamplePass&) = delete;
    DepthDownsamplePass& operator=(const DepthDownsamplePass&) = delete;

    void Draw(Texture* depthTexture, RenderTarget* target);

private:
    GeometryRef m_quad;
    ShaderProgram m_shaders;
    RenderDevice* m_device;
};
