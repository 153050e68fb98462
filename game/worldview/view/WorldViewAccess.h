#pragma once

class GameContext;
class ParticleRendererInterface;
class RenderDevice;
class SceneRenderer;

// What the application does with the world view of a running match: draw it,
// unload it before the match is deleted, and make its camera follow the back
// buffer's shape after a device reset.
class WorldViewAccess
{
public:
    virtual ~WorldViewAccess() = default;
    virtual void Draw(GameContext& match, SceneRenderer* renderer, ParticleRendererInterface* particles,
                      RenderDevice* device) = 0;
    virtual void Unload(GameContext& match) = 0;
    virtual void SetCameraAspectRatio(GameContext& match, float aspect) = 0;
};
