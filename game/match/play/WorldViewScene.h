#pragma once

#include "Core/SharedPtr.h"
#include "Math/Aabb.h"
#include "Math/Vector3.h"
#include "Math/Vector4.h"
#include "game/match/board/TilePosition.h"
#include "game/match/board/TileRegion.h"
#include "game/match/play/TimeOfDayLook.h"

class TileVisual;
class ViewAnimation;

// WorldViewScene: the parts of the world view that its frame step
// (WorldViewFrame), the player's view tile and the range highlights drive: the
// visual tiles, the level's animations and lights, the fog, and the world
// view's own per-frame steps. The world view implements it over what its level
// set-up made.
class WorldViewScene
{
public:
    virtual ~WorldViewScene() = default;

    // The visual of the board position (the view grid's slot); null where the
    // position has none.
    virtual TileVisual* FindTileVisual(TilePosition position) = 0;

    // The level's animations. The camera zoom ("camera_in" or "camera_out")
    // may be absent (null).
    virtual ViewAnimation& GetIntroCamera() = 0;
    virtual ViewAnimation& GetDayAnimation() = 0;
    virtual ViewAnimation* GetCameraZoom() = 0;

    // The curves of the level's visual theme.
    virtual const TimeOfDayLook& GetTimeOfDayLook() const = 0;

    // The application's fog colour, which the scene renderer draws with.
    virtual void SetFogColour(const Vector3& colour) = 0;
    virtual Vector3 GetFogColour() const = 0;
    // The scene renderer's fog with the theme's fog texture.
    virtual void ApplyFog(const Vector3& colour, float start, float planeTop, float planeBottom) = 0;
    // The "cloud_deck" instance node, which a level may lack.
    virtual bool HasCloudDeck() const = 0;
    virtual void SetCloudColour(const Vector4& colour) = 0;
    // The light node of light gets its colour and intensity.
    virtual void SetLight(DayLight light, const Vector3& colour, float intensity) = 0;

    // The world view's own steps of one frame.
    virtual void UpdateBird() = 0;
    virtual void UpdateNightLights() = 0;
    virtual void UpdateCameraShake() = 0;
    virtual void UpdateCameraMotion() = 0;
    virtual void UpdateHudIndicatorHold() = 0;
    virtual void UpdateDebugLines() = 0;
    virtual void UpdateScene() = 0;
    virtual void UpdateParticles(float frameDelta) = 0;
    virtual void UpdateLeaves() = 0;
    virtual void UpdateSceneBounds() = 0;

    // The x-z box of a region's tile nodes, widened to the hexes' extent.
    virtual Aabb GetRegionBounds(const TileRegion& region) const = 0;
    // The visual of the region's tile nearest to (x, z); the first of equals.
    virtual SharedPtr<TileVisual> NearestVisualTileInRegion(const TileRegion& region, float x,
                                                            float z) const = 0;
    // Shows every tile of the match's target list as out of range.
    virtual void MarkTargetsOutOfRange() = 0;
};
