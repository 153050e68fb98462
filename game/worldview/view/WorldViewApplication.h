#pragma once

#include <cstdint>

#include "Core/RefPtr.h"
#include "Math/Colour.h"
#include "Math/ColourRgb.h"
#include "Rendering/Geometry.h"
#include "Rendering/Materials/Material.h"
#include "Resources/ResourceHandle.h"
#include "game/worldview/camera/CameraControl.h"

class MatchAudio;
class PooledRenderTarget;
class PostEffectChain;
class RenderDevice;
class SceneRenderer;

// The player's graphics options as the world view starts from them.
struct WorldGraphicsSettings
{
    int32_t particles = 2;
    int32_t shadows = 2;
    int32_t lighting = 2;
    // 1 turns antialiasing on.
    int32_t antialiasing = 0;
    // 1 turns the post effects on.
    int32_t postEffects = 1;
};

// What the world view needs of the application that shows it: the game
// scene every level is built in, the renderer and device, the scene target
// and post effects, the fog colour it clears with, the input it reads, the
// developer overrides and the player's graphics options. The application
// implements it.
class WorldViewApplication
{
public:
    virtual ~WorldViewApplication() = default;

    // The game scene (a counted scene resource); empty before the content is
    // in.
    virtual RefPtr<ResourceHandle> GetScene() const = 0;
    virtual SceneRenderer* GetSceneRenderer() const = 0;
    virtual RenderDevice* GetRenderDevice() const = 0;
    // The target the scene is drawn into before the post effects or the
    // antialiased copy; null when there is none.
    virtual PooledRenderTarget* GetSceneTarget() const = 0;
    virtual PostEffectChain* GetPostEffects() const = 0;
    // The colour the fog fades to, which the application also clears with.
    virtual void SetFogColour(const ColourRgb& colour) = 0;
    virtual ColourRgb GetFogColour() const = 0;
    virtual Colour GetClearColour() const = 0;
    // Makes the scene target anew when the level differs.
    virtual void SetAntialiasing(uint32_t level) = 0;
    // The developer's theme override: 0 keeps the level's theme, 1 to 3 force
    // themes 0 to 2.
    virtual uint32_t GetVisualTheme() const = 0;
    virtual bool AreCloudsEnabled() const = 0;
    // Left Control and left Shift both held.
    virtual bool AreBirdKeysHeld() const = 0;
    virtual WorldGraphicsSettings GetGraphicsSettings() const = 0;
    // The match's sounds; null plays none.
    virtual MatchAudio* GetMatchAudio() const = 0;
    // What the camera control reads: the input (null: the camera is not
    // steered), and the "CameraSettings" curve's width and depth.
    virtual CameraInput* GetCameraInput() { return nullptr; }
    virtual CameraCurve GetCameraCurve() const { return CameraCurve(); }
    // The move arrow's geometry and its material of a colour (0 normal, 1
    // red), made with the content; empty without them.
    virtual GeometryRef GetArrowGeometry() const { return GeometryRef(); }
    virtual MaterialResource GetArrowMaterial(uint32_t) const { return MaterialResource(); }
    // While the developer menu has the computer player control the input:
    // the last planning time in seconds of player's planner and the planner
    // checks left. False otherwise.
    virtual bool GetPlannerTiming(uint32_t /*player*/, float& /*seconds*/, int32_t& /*ticks*/)
    {
        return false;
    }
};
