#pragma once

#include <cstdint>

#include "Math/Vector3.h"

class GameContext;
class ParticleRendererInterface;
class RenderDevice;
class SceneRenderer;

// Where a camera is in the world and where it looks: unit forward and up
// axes.
struct CameraPose
{
    Vector3 position;
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
};

// What the application does with the world view of a running match: draw it,
// unload it before the match is deleted, make its camera follow the back
// buffer's shape after a device reset, and hear the match from its camera.
class WorldViewAccess
{
public:
    virtual ~WorldViewAccess() = default;
    virtual void Draw(GameContext& match, SceneRenderer* renderer, ParticleRendererInterface* particles,
                      RenderDevice* device) = 0;
    virtual void Unload(GameContext& match) = 0;
    virtual void SetCameraAspectRatio(GameContext& match, float aspect) = 0;
    // The pose of the camera of the match's live view; false without one.
    virtual bool GetCameraPose(GameContext& match, CameraPose& pose)
    {
        (void)match;
        (void)pose;
        return false;
    }
    // Where the centre of the match's tile of that index shows (normalised,
    // v down); false without a live view, for an index the board lacks and
    // for a point outside the picture.
    virtual bool ProjectTileCentre(GameContext& match, uint32_t tileIndex, float& u, float& v)
    {
        (void)match;
        (void)tileIndex;
        (void)u;
        (void)v;
        return false;
    }
    // How many matches have a live world view: one while a match runs.
    virtual uint32_t CountLiveViews() const { return 0; }
};
