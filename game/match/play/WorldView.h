#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "Core/WeakPtr.h"
#include "Math/Vector3.h"
#include "game/match/board/TilePosition.h"

class GameEvent;
class Tile;

// Told by a flying taxi half way through its pickup and its drop-off.
class TaxiFlightListener
{
public:
    virtual ~TaxiFlightListener() = default;
    virtual void OnTaxiPickup() = 0;
    virtual void OnTaxiDropOff() = 0;
};

// A taxi as the camera follows it, in world space: its phase (0 to the
// pickup, 1 picking up, 2 to the drop-off, 3 dropping off, 4 away, 5 gone),
// where it is, where the pickup leaves it and where it lands to drop off, its
// velocities and the landing animations' times.
struct TaxiFlight
{
    uint32_t phase = 5;
    Vector3 position;
    Vector3 pickupEnd;
    Vector3 landing;
    Vector3 approachVelocity;
    Vector3 departureVelocity;
    float pickupTime = 0.0f;
    float dropOffTime = 0.0f;
};

// WorldView: the 3D presentation of a running match as the play state drives
// it: the level scene, the intro camera, the per-frame step, the notice that a
// member left, the tiles' anchor positions and the camera move to a player.
// The world view implements it.
class WorldView
{
public:
    virtual ~WorldView() = default;

    // The visual theme the level scene was built in (1 snow); 0 before.
    virtual uint32_t GetVisualTheme() const { return 0; }

    // Builds the level scene for the match's board in the visual theme,
    // starting the day at the cycle offset.
    virtual void SetupLevelScene(uint32_t visualTheme, float dayNightCycleOffset) = 0;
    // World position of a tile's anchor.
    virtual Vector3 GetTileAnchorPosition(const Tile& tile) const = 0;
    virtual bool IsIntroCameraFinished() const = 0;
    // Fades the intro's sound and jumps the intro camera to its end.
    virtual void SkipIntro() = 0;
    // The step of one frame.
    virtual void Update() = 0;
    // Shows in the HUD's error dialog that the member left.
    virtual void ShowMemberLeftNotice(uint64_t memberId) = 0;
    // A camera move from the camera's position to the player's view.
    virtual SharedPtr<GameEvent> MakeCameraMoveToPlayerEvent(uint32_t playerIndex) = 0;

    // What the turn flow and the camera actions ask of the view.
    // The camera rig's position.
    virtual void SetCameraRigPosition(const Vector3& position) = 0;
    // Lets the player pan and turn the camera (mask bits 1 and 2) while an
    // action plays.
    virtual void UpdateCameraControl(uint32_t mask) = 0;
    // The HUD indicator over the view (mode 0: 2 victory, 3 eliminated).
    virtual void SetHudIndicator(uint32_t mode, uint32_t value) = 0;
    virtual void ClearHudIndicator() = 0;
    // Drops the view's selection and every present tile's highlights.
    virtual void ClearSelection() = 0;
    virtual void ClearTileHighlights() = 0;
    // Drops the range display that ShowRangeHighlights put up.
    virtual void ClearRangeHighlights() = 0;
    // The new turn has begun (the match's current player).
    virtual void OnTurnStarted() = 0;
    // The tile's visual is built again from the tile (owner, buildings,
    // soldiers; the cracked model at one layer).
    virtual void RebuildTile(const Tile& tile) = 0;
    // The tile's walker model shows its soldiers (or goes when it has none).
    virtual void UpdateWalkerModel(const Tile& tile) = 0;

    // What the selection and developer actions ask of the view.
    // The tile's build highlight of a kind (7 units, 8 cannon), its lock
    // against the build highlight, and the highlight shown again for what
    // the tile now is.
    virtual void ShowBuildHighlight(const Tile& tile, uint32_t kind) = 0;
    virtual void SetHighlightLock(const Tile& tile, bool locked) = 0;
    virtual void RefreshBuildHighlight(const Tile& tile) = 0;
    // Drops the highlights of one tile (a view without them has none to drop).
    virtual void ClearTileHighlight(const Tile& /*tile*/) {}
    // The range display of a selection (ShowRangeHighlights) on the match's
    // range set, which was just computed for the tile and kind.
    virtual void ShowRange(uint32_t tileIndex, int32_t kind, uint32_t playerIndex) = 0;
    // A player's focus indicator: placed over a tile of layers layers, lifted
    // by lift (-1 to 0 while a tile rises), shown or hidden, its arrow from
    // source to target, and its move look (0 own turn, 1 otherwise).
    virtual void PlaceFocusIndicator(uint32_t playerIndex, uint32_t layers, float lift) = 0;
    virtual void SetFocusIndicatorVisible(uint32_t playerIndex, bool visible) = 0;
    virtual void ShowFocusArrow(uint32_t playerIndex, const Tile& source, const Tile& target) = 0;
    virtual void SetFocusMoveLook(uint32_t playerIndex, uint32_t look) = 0;
    // The tile's visual stands as high as layers layers, lifted by lift.
    virtual void SetTileHeight(const Tile& tile, uint32_t layers, float lift) = 0;

    // What the board actions ask of the view. Until the view answers them a
    // tile shows nothing, every animation, flight and glide lasts 0 s and the
    // camera never shakes, so the board changes in the frames the timers give.
    // Plays a tile animation (the numbering of the collapse and harvest
    // animations) and returns its length in seconds.
    virtual float PlayTileAnimation(const Tile& /*tile*/, int32_t /*type*/) { return 0.0f; }
    // The tile breaks with the collapse variant's model and asset animations;
    // returns the model animation's length in seconds.
    virtual float StartTileCollapse(const Tile& /*tile*/, int32_t /*modelType*/, int32_t /*assetType*/)
    {
        return 0.0f;
    }
    // The tile's running animation of the type goes back to its first pose
    // and stops driving the tile.
    virtual void RewindTileAnimation(const Tile& /*tile*/, int32_t /*type*/) {}
    // The length in seconds of the tile's running animation of the type; 0
    // when none runs.
    virtual float GetTileAnimationLength(const Tile& /*tile*/, int32_t /*type*/) const { return 0.0f; }
    // The tile's model shows the texture of its layer count.
    virtual void ApplyTileLayerTexture(const Tile& /*tile*/) {}
    virtual void RemoveVisualTile(const Tile& /*tile*/) {}
    // The tile model's rotation in 60-degree steps.
    virtual uint32_t GetTileRotationSector(const Tile& /*tile*/) const { return 0; }
    // A named particle effect at the tile (faction 4: unowned).
    virtual void PlayTileEffect(const Tile& /*tile*/, StringId /*effect*/, uint32_t /*faction*/) {}
    virtual bool IsCameraShaking() const { return false; }
    virtual void StartCameraShake(StringId /*name*/, bool /*loop*/, float /*intensity*/) {}
    virtual void FadeOutCameraShake(float /*seconds*/) {}
    // Turns the source's turret to yaw radians.
    virtual void SetTurretRotation(const Tile& /*tile*/, float /*yaw*/) {}
    // The pivot of the tile's turret and the tile's centre, in the tile
    // container's space.
    virtual Vector3 GetTurretPivot(const Tile& tile) const { return GetTileAnchorPosition(tile); }
    // Launches a shell from source to target; returns its flight in seconds.
    virtual float LaunchShell(const Tile& /*source*/, const Tile& /*target*/) { return 0.0f; }
    // A taxi flies from source to target for player; returns the seconds of
    // its legs (x to the pickup, y on to the drop-off, z away).
    virtual Vector3 LaunchTaxi(const Tile& /*source*/, const Tile& /*target*/, uint32_t /*player*/)
    {
        return Vector3();
    }

    // Shells, taxis and turrets. A view that carries its own flights knows
    // each by a handle (0: it made none, and the durations of LaunchShell and
    // LaunchTaxi time the actions instead) and reports how it fares, so the
    // actions follow the objects on screen.
    // The barrel's elevation for a shell's path from source to target in
    // radians (zero or negative).
    virtual float GetShellBarrelAngle(const Tile& /*source*/, const Tile& /*target*/) const { return 0.0f; }
    // A shell waiting at the source's muzzle, launched by FireShell (a shell
    // never launched stays in the view: prepare it only to fire it).
    virtual uint32_t PrepareShell(const Tile& /*source*/, const Tile& /*target*/) { return 0; }
    virtual void FireShell(uint32_t /*shell*/) {}
    // True once the shell has landed (an unknown handle has).
    virtual bool HasShellLanded(uint32_t /*shell*/) const { return true; }
    // Tilts the source's barrel by pitch radians about its own axis.
    virtual void SetBarrelRotation(const Tile& /*tile*/, float /*pitch*/) {}
    // Makes the source cannon's fire animation for a turret turned to yaw
    // radians, not playing yet; returns the yaw the turret turns to for the
    // animation chosen.
    virtual float PrepareFireAnimation(const Tile& /*tile*/, float yaw) { return yaw; }
    virtual void PlayFireAnimation(const Tile& /*tile*/) {}
    virtual bool IsFireAnimationPlaying(const Tile& /*tile*/) const { return false; }
    // A taxi's flight for player from source to target; the listener is told
    // half way through the pickup and the drop-off.
    virtual uint32_t StartTaxiFlight(const Tile& /*source*/, const Tile& /*target*/, uint32_t /*player*/,
                                     const WeakPtr<TaxiFlightListener>& /*listener*/)
    {
        return 0;
    }
    // What the camera follows of a taxi; false (and the taxi gone) for an
    // unknown handle.
    virtual bool GetTaxiFlight(uint32_t /*taxi*/, TaxiFlight& /*flight*/) const { return false; }
    // The point at height 0 on the camera's view axis through position:
    // the rig placed there centres position on the screen.
    virtual Vector3 GetCameraViewPoint(const Vector3& position) const { return position; }
    virtual Vector3 GetCameraRigPosition() const { return Vector3(); }

    // What the interface modes ask of the view.
    // The tile part under window pixel (x, y) among the collision objects of
    // the group (0 topping, 1 pillar, 2 walker, 3 building), with the tile's
    // column and row written, or kPickNone. A view that cannot pick hits
    // nothing.
    static constexpr int32_t kPickNone = 5;
    virtual int32_t PickTileAtScreenPoint(float /*x*/, float /*y*/, StringId /*group*/,
                                          TilePosition& /*tile*/)
    {
        return kPickNone;
    }

    // Graphics options of the match's world, read by every draw: anti-aliasing
    // 0 off or 1 on, lighting 0 low or 1 high, particles 0 low to 2 high, post
    // effects 0 off or 1 on, shadows 0 off, 1 low or 2 high. A view that draws
    // nothing keeps none.
    virtual int32_t GetAntialiasing() const { return 0; }
    virtual void SetAntialiasing(int32_t /*value*/) {}
    virtual int32_t GetLightingLevel() const { return 0; }
    virtual void SetLightingLevel(int32_t /*level*/) {}
    virtual int32_t GetParticleLevel() const { return 0; }
    virtual void SetParticleLevel(int32_t /*level*/) {}
    virtual int32_t GetPostEffects() const { return 0; }
    virtual void SetPostEffects(int32_t /*value*/) {}
    virtual int32_t GetShadowLevel() const { return 0; }
    virtual void SetShadowLevel(int32_t /*level*/) {}
    // While false the world draws nothing; it keeps updating.
    virtual void SetRenderingEnabled(bool /*enabled*/) {}

    // What the view draws for developers over the match: the frame rate,
    // the "Remaining tiles" line and the collision world's debug lines. A
    // view that draws nothing keeps none.
    virtual bool IsFpsVisible() const { return false; }
    virtual void SetFpsVisible(bool /*visible*/) {}
    virtual bool IsTileCountVisible() const { return false; }
    virtual void SetTileCountVisible(bool /*visible*/) {}
    virtual bool IsCollisionDebugVisible() const { return false; }
    virtual void SetCollisionDebugVisible(bool /*visible*/) {}

    // Birds and falling leaves
    // Bursts every flying bird under the cursor (a click with left Control
    // and left Shift held); a view without birds has none to hit.
    virtual void HitBirdsAtCursor() {}
};
