#pragma once
// The screen-space helper of a renderer: fills the current target with one
// colour, and draws a texture on an axis-aligned quad placed in clip space.

#include "Math/Colour.h"
#include "Math/Matrix4.h"
#include "Rendering/Geometry.h"
#include "Rendering/RenderDevice.h"

class RenderContext
{
public:
    explicit RenderContext(RenderDevice* device);
    virtual ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    RenderDevice* GetDevice() const { return m_device; }
    // Corner and size in clip space (-1 to 1, y up): the quad covers x to
    // x + width and y - height to y. The state word gets culling and depth
    // off; a R32F or depth texture is point-filtered, any other linearly.
    // Stage 0 is left empty afterwards.
    virtual void DrawQuad(float x, float y, float width, float height, Texture* texture,
                          RenderStateWord word);
    // The texture over the whole of a width x height target, shifted half a
    // texel to the upper left so that each texel lands on its pixel.
    void DrawTexelPerPixel(Texture* texture, uint32_t width, uint32_t height, RenderStateWord word);
    // Every pixel of the current target's viewport gets the colour.
    virtual void FillScreen(const Colour& colour);
    virtual uint32_t GetQuadTextureStage() const { return 0; }

protected:
    virtual void BindQuadProgram(const Matrix4& transform);
    virtual void BindFillProgram(const Colour& colour);

private:
    GeometryRef MakeGeometry(const Vector3 (&positions)[4], bool withTexCoords);
    void DrawParts(const GeometryRef& geometry);

    GeometryRef m_quad;
    GeometryRef m_fill;
    RenderDevice* m_device;
    ShaderProgram m_quadProgram;
    ShaderProgram m_fillProgram;
};
