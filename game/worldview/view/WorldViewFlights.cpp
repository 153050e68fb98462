// The world view's shells, taxis and cannon animations: made for the actions,
// stepped each frame and let go when done, each by its own handle.

#include "game/worldview/view/WorldViewImpl.h"

#include "Math/Quaternion.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/flight/CannonFireAnimation.h"
#include "game/worldview/flight/NodePositionInAncestor.h"
#include "game/worldview/flight/VisualShell.h"
#include "game/worldview/flight/VisualTaxi.h"
#include "game/worldview/tiles/VisualSceneInstance.h"
#include "game/worldview/view/FactionMaterials.h"

#include <cmath>
#include <cstdio>

namespace
{
// A shell lands on top of the target's layers; taxis fly above the highest
// tile.
constexpr float kLayerHeight = 6.0f;
constexpr float kTaxiFlightHeight = 20.0f;
// The faction that OwnerFactionOf falls back to when a tile has no owning player with a faction.
constexpr uint32_t kNeutralFaction = 4;

// Hands the taxi's calls on to the action's listener while it lives.
class TaxiRelay final : public TaxiListener
{
public:
    // Holds the action's listener only weakly, so calls made after that listener is gone are
    // dropped.
    explicit TaxiRelay(const WeakPtr<TaxiFlightListener>& listener) : m_listener(listener) {}
    void OnTaxiPickup() override
    {
        if (SharedPtr<TaxiFlightListener> listener = m_listener.Lock())
            listener->OnTaxiPickup();
    }
    void OnTaxiDropOff() override
    {
        if (SharedPtr<TaxiFlightListener> listener = m_listener.Lock())
            listener->OnTaxiDropOff();
    }

private:
    WeakPtr<TaxiFlightListener> m_listener;
};

// The node named name of a scope's visual scene, to clone; null without it.
const SceneNode* ContentNode(const ResourceGroup* group, const char* scope, const char* name)
{
    return FindVisualSceneNode(group, StringId(scope), StringId(name));
}
} // namespace

// Pairs a handle with the shell it owns. Records are shared so that UpdateFlights can hold one
// while the list changes.
struct WorldViewImpl::ShellFlight
{
    uint32_t handle = 0;
    OwnerPtr<VisualShell> shell;
};

// The record is the relay's strong owner, while its taxi holds the relay only weakly. The relay
// therefore lives exactly as long as the record.
struct WorldViewImpl::TaxiFlightRecord
{
    uint32_t handle = 0;
    SharedPtr<TaxiRelay> relay;
    OwnerPtr<VisualTaxi> taxi;
};

// Animations are matched by tile index. The stored position is used to look the visual up again
// each frame.
struct WorldViewImpl::FireAnimation
{
    uint32_t tile = 0;
    ::TilePosition position;
    // The building node it animates, while the tile's visual still shows it.
    TransformNode* building = nullptr;
    OwnerPtr<AnimationPlayer> player;
};

// The same services the birds get: the match's audio, the view's particles and this view as the
// world.
FlightServices WorldViewImpl::MakeFlightServices()
{
    FlightServices services;
    services.audio = m_app.GetMatchAudio();
    services.particles = m_particles;
    services.world = this;
    return services;
}

// For example, after 4294967295 the next handle is 1, not 0. Handles can therefore repeat after
// the count wraps.
uint32_t WorldViewImpl::NextFlightHandle()
{
    // 0 stays "no flight", also after the count wraps.
    if (++m_lastFlightHandle == 0)
        ++m_lastFlightHandle;
    return m_lastFlightHandle;
}

// The owner's faction when the tile is owned by an existing player with a non-negative faction. In
// every other case, such as an unowned tile or no match, it is kNeutralFaction.
static uint32_t OwnerFactionOf(GameContext& context, const Tile& tile)
{
    MatchFacade* match = context.GetMatch();
    const Player* owner = match != nullptr && tile.IsOwned() && tile.GetOwner() >= 0
                              ? match->GetPlayer(static_cast<uint32_t>(tile.GetOwner()))
                              : nullptr;
    return owner != nullptr && owner->GetFaction() >= 0 ? static_cast<uint32_t>(owner->GetFaction())
                                                        : kNeutralFaction;
}

// Fails without a tile container. The landing point is the target tile raised by its layers: a
// target at y 10 with 3 layers lands at y 28. The muzzle points are taken relative to
// "TN_TileContainer". The end locator falls back to the begin point. The model may be null when
// the "neutral_shell" content lacks it.
bool WorldViewImpl::MakeShellSetup(const Tile& source, const Tile& target, ShellSetup& setup) const
{
    if (m_tileContainer == nullptr)
        return false;
    const StringId container("TN_TileContainer");
    setup.parent = m_tileContainer;
    setup.model = ContentNode(m_context.GetResourceGroup(), "neutral_shell", "shell_TRANSFORM");
    setup.sourceTile = GetTilePosition(source);
    setup.targetTile = GetTilePosition(target);
    setup.landing = setup.targetTile;
    setup.landing.y += static_cast<float>(target.GetLayers()) * kLayerHeight;
    // The muzzle's locators; a tile without them fires from its top.
    const VisualTile* visual = GetVisualTile(source.GetPosition());
    TransformNode* begin = visual != nullptr ? visual->GetShellSpawnBegin() : nullptr;
    TransformNode* end = visual != nullptr ? visual->GetShellSpawnEnd() : nullptr;
    Vector3 top = setup.sourceTile;
    top.y += static_cast<float>(source.GetLayers()) * kLayerHeight;
    setup.spawnBegin = begin != nullptr ? NodePositionInAncestor(begin, container) : top;
    setup.spawnEnd = end != nullptr ? NodePositionInAncestor(end, container) : setup.spawnBegin;
    // The trail takes the colour of the source tile owner's faction.
    setup.trail = FactionEffectRef("Canon_Trail_{0}", OwnerFactionOf(m_context, source));
    // A target straight above or below the muzzle has no path to fly.
    return VisualShell::CanFly(setup);
}

// Uses the same setup PrepareShell would build, so the barrel aims along the path the shell will
// later fly. Returns 0 when no setup can be made.
float WorldViewImpl::GetShellBarrelAngle(const Tile& source, const Tile& target) const
{
    ShellSetup setup;
    if (!MakeShellSetup(source, target, setup))
        return 0.0f;
    // A shell without a model or services leaves nothing behind.
    setup.model = nullptr;
    return VisualShell(m_context, setup, FlightServices()).GetBarrelAngle();
}

// Returns the new shell's handle, or 0 when the setup fails. The shell is made and recorded here
// but only leaves when FireShell is called with that handle.
uint32_t WorldViewImpl::PrepareShell(const Tile& source, const Tile& target)
{
    ShellSetup setup;
    if (!MakeShellSetup(source, target, setup))
        return 0;
    SharedPtr<ShellFlight> flight(new ShellFlight());
    flight->handle = NextFlightHandle();
    flight->shell.Reset(new VisualShell(m_context, setup, MakeFlightServices()));
    m_shells.PushBack(flight);
    return flight->handle;
}

// A linear search. Handle 0 never matches, so it always returns null.
const VisualShell* WorldViewImpl::FindShell(uint32_t shell) const
{
    for (const SharedPtr<ShellFlight>& flight : m_shells)
    {
        if (flight->handle == shell && shell != 0)
            return flight->shell.Get();
    }
    return nullptr;
}

// An unknown handle, or one whose shell has already finished and been removed, does nothing.
void WorldViewImpl::FireShell(uint32_t shell)
{
    if (VisualShell* found = const_cast<VisualShell*>(FindShell(shell)))
        found->Launch();
}

// Fails without a tile container, a match, the player or a non-negative faction. The content scope
// is the faction's prefix plus "_taxi", cut to fit 64 bytes. Both flight points sit 20 above the
// highest tile, straight over the source and target. Unlike a shell, the taxi starts at once.
// Returns 0 when it cannot fly or has no model.
uint32_t WorldViewImpl::StartTaxi(const Tile& source, const Tile& target, uint32_t player,
                                  const WeakPtr<TaxiFlightListener>& listener)
{
    MatchFacade* match = m_context.GetMatch();
    const Player* mover = match != nullptr ? match->GetPlayer(player) : nullptr;
    if (m_tileContainer == nullptr || mover == nullptr || mover->GetFaction() < 0)
        return 0;
    const uint32_t faction = static_cast<uint32_t>(mover->GetFaction());
    char scope[64];
    std::snprintf(scope, sizeof(scope), "%s_taxi", WorldContentCatalogue::FactionPrefix(faction));
    TaxiSetup setup;
    setup.parent = m_tileContainer;
    setup.model = ContentNode(m_context.GetResourceGroup(), scope, "taxi_TRANSFORM");
    setup.sourceTile = GetTilePosition(source);
    setup.targetTile = GetTilePosition(target);
    const float height = GetHighestTileY() + kTaxiFlightHeight;
    setup.sourceFlightPoint = Vector3{setup.sourceTile.x, height, setup.sourceTile.z};
    setup.targetFlightPoint = Vector3{setup.targetTile.x, height, setup.targetTile.z};
    setup.speed = TaxiProperties::GetTaxiSpeed();
    setup.faction = faction;
    setup.trail = FactionEffectRef("Taxi_Trail_{0}", faction);
    if (!VisualTaxi::CanFly(setup) || setup.model == nullptr)
        return 0;
    SharedPtr<TaxiFlightRecord> flight(new TaxiFlightRecord());
    flight->handle = NextFlightHandle();
    flight->relay = SharedPtr<TaxiRelay>(new TaxiRelay(listener));
    flight->taxi.Reset(new VisualTaxi(m_context, setup, MakeFlightServices(),
                                      WeakPtr<TaxiListener>(SharedPtr<TaxiListener>(flight->relay))));
    flight->taxi->Start();
    m_taxis.PushBack(flight);
    return flight->handle;
}

// A linear search. Handle 0 and removed taxis give null.
const VisualTaxi* WorldViewImpl::FindTaxi(uint32_t taxi) const
{
    for (const SharedPtr<TaxiFlightRecord>& flight : m_taxis)
    {
        if (flight->handle == taxi && taxi != 0)
            return flight->taxi.Get();
    }
    return nullptr;
}

// False for an unknown handle. Once the taxi has finished, the position reads as the zero vector,
// while the other fields are still copied.
bool WorldViewImpl::GetTaxiFlight(uint32_t taxi, TaxiFlight& flight) const
{
    const VisualTaxi* found = FindTaxi(taxi);
    if (found == nullptr)
        return false;
    flight.phase = static_cast<uint32_t>(found->GetPhase());
    flight.position = found->IsFinished() ? Vector3() : found->GetWorldPosition();
    flight.pickupEnd = found->GetPickupEndPosition();
    flight.landing = found->GetLandingPosition();
    flight.approachVelocity = found->GetApproachVelocity();
    flight.departureVelocity = found->GetDepartureVelocity();
    flight.pickupTime = found->GetPickupAnimationTime();
    flight.dropOffTime = found->GetDropoffAnimationTime();
    return true;
}

// Yaw turns the turret about the y axis; SetBarrelRotation below pitches about the z axis. A tile
// without a visual is ignored by both.
void WorldViewImpl::SetTurretRotation(const Tile& tile, float yaw)
{
    if (VisualTile* visual = GetVisualTile(tile.GetPosition()))
        visual->SetTurretRotation(Quaternion::FromAxisAngle(yaw, {0.0f, 1.0f, 0.0f}));
}

void WorldViewImpl::SetBarrelRotation(const Tile& tile, float pitch)
{
    if (VisualTile* visual = GetVisualTile(tile.GetPosition()))
        visual->SetBarrelRotation(Quaternion::FromAxisAngle(pitch, {0.0f, 0.0f, 1.0f}));
}

// The building node's world position when the tile's visual has one; otherwise the tile's anchor.
Vector3 WorldViewImpl::GetTurretPivot(const Tile& tile) const
{
    const VisualTile* visual = GetVisualTile(tile.GetPosition());
    if (TransformNode* building = visual != nullptr ? visual->GetBuildingNode() : nullptr)
        return building->GetWorldMatrix().GetTranslation();
    return GetTileAnchorPosition(tile);
}

// Without a building node, the yaw comes back unchanged and no animation is made. The animation is
// chosen by faction, building kind and the yaw in degrees. The returned yaw is shifted by the
// chosen displacement times a property angle in radians. For example, yaw 0.5 with displacement -1
// and a property of 30 degrees gives 0.5 - 0.5236 = -0.0236.
float WorldViewImpl::PrepareFireAnimation(const Tile& tile, float yaw)
{
    const VisualTile* visual = GetVisualTile(tile.GetPosition());
    TransformNode* building = visual != nullptr ? visual->GetBuildingNode() : nullptr;
    if (building == nullptr)
        return yaw;
    const uint32_t faction = OwnerFactionOf(m_context, tile);
    const CannonFireAnimation chosen =
        CannonFireAnimation::Choose(faction, visual->GetBuildingKindName(), yaw * 180.0f / kPi);
    // One shot per cannon: a new aim replaces the animation of the last.
    for (size_t i = 0; i < m_fireAnimations.Size(); ++i)
    {
        if (m_fireAnimations[i]->tile == tile.GetIndex())
        {
            m_fireAnimations.EraseAt(i);
            break;
        }
    }
    SharedPtr<FireAnimation> animation(new FireAnimation());
    animation->tile = tile.GetIndex();
    animation->position = tile.GetPosition();
    animation->building = building;
    animation->player.Reset(
        new AnimationPlayer(m_context, building, StringId(chosen.name.CStr()), 1.0f, 1.0f, false));
    m_fireAnimations.PushBack(animation);
    const float displacement =
        CannonProperties::GetPiratesSpecialCaseOrientationDisplacement() * kPi / 180.0f;
    return yaw + static_cast<float>(chosen.displacement) * displacement;
}

// Plays the animations recorded for the tile. PrepareFireAnimation keeps at most one per tile.
void WorldViewImpl::PlayFireAnimation(const Tile& tile)
{
    for (const SharedPtr<FireAnimation>& animation : m_fireAnimations)
    {
        if (animation->tile == tile.GetIndex())
            animation->player->Play();
    }
}

bool WorldViewImpl::IsFireAnimationPlaying(const Tile& tile) const
{
    for (const SharedPtr<FireAnimation>& animation : m_fireAnimations)
    {
        if (animation->tile == tile.GetIndex() && animation->player->IsPlaying())
            return true;
    }
    return false;
}

// Slides the position along the camera's look axis down to y = 0. For example, axis (0, -0.6, 0.8)
// and position (10, 12, 5) give a factor of -20, and the result is (10, 0, 21). Without a camera,
// or with a level axis, only y is zeroed.
Vector3 WorldViewImpl::GetCameraViewPoint(const Vector3& position) const
{
    if (m_camera == nullptr)
        return Vector3{position.x, 0.0f, position.z};
    // The camera looks along its local z axis, the third row of its world
    // matrix.
    const Matrix4& world = m_camera->GetWorldMatrix();
    const Vector3 axis{world(2, 0), world(2, 1), world(2, 2)};
    if (axis.y == 0.0f)
        return Vector3{position.x, 0.0f, position.z};
    return position - axis * (position.y / axis.y);
}

// All shells are stepped first, then taxis, then fire animations, and stale fire animations are
// dropped during that step. Finished records are removed only afterwards.
void WorldViewImpl::UpdateFlights()
{
    // A flight's callback may launch another: each step holds its own record
    // and the lists are walked by index.
    for (size_t i = 0; i < m_shells.Size(); ++i)
    {
        const SharedPtr<ShellFlight> flight = m_shells[i];
        flight->shell->Update();
    }
    for (size_t i = 0; i < m_taxis.Size(); ++i)
    {
        const SharedPtr<TaxiFlightRecord> flight = m_taxis[i];
        flight->taxi->Update();
    }
    // Walked backwards so that EraseAt does not skip the record after a removed one.
    for (size_t i = m_fireAnimations.Size(); i-- > 0;)
    {
        const SharedPtr<FireAnimation> animation = m_fireAnimations[i];
        // A tile rebuilt or collapsed since took its building node along: the
        // animation goes untouched.
        const VisualTile* visual = GetVisualTile(animation->position);
        if (visual == nullptr || visual->GetBuildingNode() != animation->building)
            m_fireAnimations.EraseAt(i);
        else if (animation->player->IsPlaying())
            animation->player->Update();
    }
    // What is done goes, each record by itself: its node went when it
    // finished.
    for (size_t i = m_shells.Size(); i-- > 0;)
    {
        if (m_shells[i]->shell->IsFinished())
            m_shells.EraseAt(i);
    }
    for (size_t i = m_taxis.Size(); i-- > 0;)
    {
        if (m_taxis[i]->taxi->IsFinished())
            m_taxis.EraseAt(i);
    }
    for (size_t i = m_fireAnimations.Size(); i-- > 0;)
    {
        if (m_fireAnimations[i]->player->IsFinished())
            m_fireAnimations.EraseAt(i);
    }
}

// Drops every record at once, whether finished or not. Their handles become unknown, so the Find
// calls return null for them afterwards.
void WorldViewImpl::ClearFlights()
{
    m_shells.Clear();
    m_taxis.Clear();
    m_fireAnimations.Clear();
}
