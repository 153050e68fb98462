#pragma once

#include "Content/ParticleSystemFactory.h"
#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"
#include "Math/Vector3.h"
#include "game/worldview/flight/FlightWorld.h"

#include <cstdint>

class AnimationPlayer;
class GameContext;
class ParticleSystemNode;
class SceneNode;
class TransformNode;

enum class TaxiPhase : uint32_t
{
    Approach = 0,
    Pickup = 1,
    Transit = 2,
    DropOff = 3,
    Departure = 4,
    Finished = 5,
};

// Told at the middle of the pickup and of the drop-off animation.
class TaxiListener
{
public:
    virtual ~TaxiListener() = default;
    virtual void OnTaxiPickup() = 0;
    virtual void OnTaxiDropOff() = 0;
};

// Where a taxi flies, in the space of the tile container: both tiles' flight
// points (20 above the highest tile) and grid positions.
struct TaxiSetup
{
    TransformNode* parent = nullptr;  // the tile container
    const SceneNode* model = nullptr; // the faction's "taxi_TRANSFORM" to clone
    Vector3 sourceFlightPoint;
    Vector3 targetFlightPoint;
    Vector3 sourceTile;
    Vector3 targetTile;
    float speed = 0.0f;
    uint32_t faction = 0;
    ParticleConfigurationKey trail; // the faction's trail effect
};

// An airship that carries walkers: comes in along the line from the source to
// the target tile, lands 23 units before the source to pick them up, flies to
// the target, lands again to drop them and flies on until it is 350 units
// away, then deletes its model.
class VisualTaxi
{
public:
    static constexpr float kApproachLength = 100.0f;
    static constexpr float kLandingDistance = 23.0f;
    static constexpr float kVanishDistance = 350.0f;

    // False when the target lies at the source's horizontal position: there
    // is no direction to fly and the caller must not make the taxi.
    static bool CanFly(const TaxiSetup& setup);
    // Trails of a faction: 4, 3, 3, 2, none for others.
    static uint32_t TrailCount(uint32_t faction);

    // A taxi that cannot fly is made finished, with no node.
    VisualTaxi(GameContext& context, const TaxiSetup& setup, const FlightServices& services,
               const WeakPtr<TaxiListener>& listener);
    ~VisualTaxi();
    VisualTaxi(const VisualTaxi&) = delete;
    VisualTaxi& operator=(const VisualTaxi&) = delete;

    void Start();
    // One frame of the context's frame delta; a delta of 0 changes nothing.
    void Update();

    TaxiPhase GetPhase() const { return m_phase; }
    bool IsFinished() const { return m_finished; }
    const Vector3& GetApproachVelocity() const { return m_approachVelocity; }
    const Vector3& GetDepartureVelocity() const { return m_departureVelocity; }
    const Vector3& GetPickupPosition() const { return m_pickupPoint; }
    const Vector3& GetLandingPosition() const { return m_dropOffPoint; }
    // Where the pickup animation leaves the airship, in world space.
    Vector3 GetPickupEndPosition() const;
    Vector3 GetWorldPosition() const;
    // The taxi node's local translation (tile-container space).
    Vector3 GetLocalPosition() const;
    float GetPickupAnimationTime() const;
    float GetDropoffAnimationTime() const;
    SceneNode* GetNode() const;
    uint32_t GetLiveTrailCount() const;

private:
    struct Trail
    {
        StringId spawnNode;
        ParticleSystemNode* effect;
    };

    void Arrive(const Vector3& flightPoint, const Vector3& pos, AnimationPlayer& animation, Vector3& landing);
    bool Land(AnimationPlayer& animation, float dt, bool pickup);
    void StartTrails();
    void UpdateTrails();
    void SetEmissive(bool on);
    SceneNode* TrailParent() const;

    GameContext& m_context;
    TaxiSetup m_setup;
    FlightServices m_services;
    WeakPtr<TaxiListener> m_listener;
    TaxiPhase m_phase = TaxiPhase::Approach;
    TransformNode* m_node = nullptr;
    bool m_finished = false;
    // Whether the listener has been told of the pickup and of the drop-off.
    bool m_pickupTold = false;
    bool m_dropOffTold = false;
    Vector3 m_direction;
    OwnerPtr<AnimationPlayer> m_fly;
    OwnerPtr<AnimationPlayer> m_pickup;
    OwnerPtr<AnimationPlayer> m_dropOff;
    Vector3 m_animRest;
    Vector3 m_pickupOffset;
    Vector3 m_pickupPoint;
    Vector3 m_dropOffPoint;
    bool m_emissiveOn = false;
    Vector3 m_approachVelocity;
    Vector3 m_departureVelocity;
    Vector<Trail> m_trails;
    bool m_firstUpdate = true;
};
