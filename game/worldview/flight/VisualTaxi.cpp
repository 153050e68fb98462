/*
 * Drives one airship taxi through a fixed run of phases: it is cloned from the setup's model under
 * the tile container and placed 100 units behind the source flight point, and each Update with a
 * non-zero frame delta moves it by speed times delta along m_direction. Approach and Transit end
 * in Arrive, which snaps the node to a landing point and starts the pickup or drop-off animation.
 * Land then runs that animation, tells the listener once at its middle and folds the animated
 * child's final offset into the node itself. Departure flies on until 350 units from the target
 * flight point, then stops the trails and removes the node. Bird hits, trails and the emissive
 * material are handled after the phase step of each frame.
 */
#include "game/worldview/flight/VisualTaxi.h"

#include "Math/Quaternion.h"
#include "Scene/ParticleSystemNode.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/turns/GameContext.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/flight/QuaternionFromMatrix.h"

#include <cmath>
#include <cstdio>

namespace
{
const StringId kAnimNode("taxi_ANIM");

// Fills the pattern's single %s with the faction's prefix; the 96-byte buffer means snprintf
// truncates any longer result rather than overrunning.
StringId FactionName(const char* pattern, uint32_t faction)
{
    char name[96];
    std::snprintf(name, sizeof(name), pattern, WorldContentCatalogue::FactionPrefix(faction));
    return StringId(name);
}

float HorizontalLength(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

Vector3 Horizontal(const Vector3& v)
{
    return {v.x, 0.0f, v.z};
}

// Builds the matrix of the node's own local transform, so a point given in the node's space comes
// back in its parent's (tile container) space.
Vector3 LocalToParent(const TransformNode& node, const Vector3& point)
{
    Transform local = node.GetTransform();
    local.UpdateMatrix();
    return local.GetMatrix().TransformPoint(point);
}
} // namespace

// Each of the three tests must be strictly positive, so a NaN length or speed also makes the taxi
// unable to fly.
bool VisualTaxi::CanFly(const TaxiSetup& setup)
{
    return HorizontalLength(setup.targetFlightPoint - setup.sourceFlightPoint) > 0.0f &&
           HorizontalLength(setup.targetTile - setup.sourceTile) > 0.0f && setup.speed > 0.0f;
}

// Factions 0 to 3 index the table; any other faction gets no trails.
uint32_t VisualTaxi::TrailCount(uint32_t faction)
{
    static constexpr uint32_t kCounts[] = {4, 3, 3, 2};
    return faction < 4 ? kCounts[faction] : 0;
}

VisualTaxi::VisualTaxi(GameContext& context, const TaxiSetup& setup, const FlightServices& services,
                       const WeakPtr<TaxiListener>& listener)
    : m_context(context), m_setup(setup), m_services(services), m_listener(listener)
{
    // A taxi that fails here or at the clone below is finished with no node, and Start and Update
    // both return at once for it.
    if (!CanFly(setup) || setup.parent == nullptr || setup.model == nullptr)
    {
        m_finished = true;
        m_phase = TaxiPhase::Finished;
        return;
    }
    NodeCloneContext clone;
    clone.parent = setup.parent;
    m_node = static_cast<TransformNode*>(setup.model->Clone(clone));
    if (m_node == nullptr)
    {
        m_finished = true;
        m_phase = TaxiPhase::Finished;
        return;
    }
    const Vector3 src = setup.sourceFlightPoint;
    const Vector3 dst = setup.targetFlightPoint;
    m_direction = Normalized(Horizontal(dst - src));
    // With the source flight point at (0,20,0) and direction +x, the approach starts at
    // (-100,20,0), so the airship flies in along the line toward the target.
    const Vector3 approachStart = src - m_direction * kApproachLength;
    m_node->SetTranslation(approachStart);

    m_fly.Reset(new AnimationPlayer(context, m_node, FactionName("%s_taxi_fly_anim", setup.faction), 1.0f,
                                    1.0f, true));
    m_pickup.Reset(new AnimationPlayer(context, m_node, FactionName("%s_taxi_pickup_anim", setup.faction),
                                       1.0f, 1.0f, false));
    m_dropOff.Reset(new AnimationPlayer(context, m_node, FactionName("%s_taxi_pickup_anim", setup.faction),
                                        1.0f, 1.0f, false));

    // Where the pickup animation leaves the airship, measured once on the
    // animated child and put back.
    if (TransformNode* anim = FindNodeByName(m_node, kAnimNode))
    {
        // Plays the pickup to its end and back to time 0 only to read the pose; the child's own
        // translation is then put back so the model starts unmoved.
        const Vector3 rest = anim->GetTranslation();
        m_pickup->Play();
        // Advance(0) applies the pose at the set time without letting time pass.
        m_pickup->SetTime(m_pickup->GetLength());
        m_pickup->Advance(0.0f);
        m_pickupOffset = anim->GetTranslation();
        m_pickup->SetTime(0.0f);
        m_pickup->Advance(0.0f);
        anim->SetTranslation(rest);
    }

    Vector3 a = Normalized(Horizontal(setup.targetTile - setup.sourceTile));
    // The heading turns the model to face along the tile line: a=(-1,0,0) gives 0, (1,0,0) gives
    // pi, (0,0,1) gives pi/2 and (0,0,-1) gives 3pi/2. The clamp keeps acos inside [-1,1] against
    // rounding.
    float heading = std::acos(std::fmax(-1.0f, std::fmin(1.0f, -a.x)));
    if (a.z < 0.0f)
        heading = 2.0f * 3.14159265f - heading;
    const Quaternion rotation = Quaternion::FromAxisAngle(heading, {0.0f, 1.0f, 0.0f});
    m_node->SetRotation(rotation);

    m_approachVelocity = m_direction * setup.speed;
    // The same point Arrive will compute for the pickup, 23 units short of the source flight
    // point, so the departure velocity can be reported before the flight happens.
    const Vector3 landing = approachStart + m_direction * (kApproachLength - kLandingDistance);
    const Vector3 lifted = landing + rotation.ToMatrix().TransformPoint(m_pickupOffset);
    // The direction from where the pickup leaves the airship to the target flight point, the same
    // direction Land sets after the pickup.
    m_departureVelocity = Normalized(dst - lifted) * setup.speed;
}

VisualTaxi::~VisualTaxi() = default;

void VisualTaxi::Start()
{
    // A taxi that could not be built never leaves the Finished phase.
    if (m_finished)
        return;
    m_fly->Play();
    m_phase = TaxiPhase::Approach;
}

SceneNode* VisualTaxi::GetNode() const
{
    return m_node;
}

SceneNode* VisualTaxi::TrailParent() const
{
    // Trails are made under the tile container's parent when it has one, otherwise under the
    // container itself.
    return m_setup.parent->GetParent() != nullptr ? m_setup.parent->GetParent() : m_setup.parent;
}

Vector3 VisualTaxi::GetLocalPosition() const
{
    return m_node != nullptr ? m_node->GetTranslation() : Vector3{};
}

Vector3 VisualTaxi::GetWorldPosition() const
{
    return m_setup.parent->GetWorldMatrix().TransformPoint(GetLocalPosition());
}

Vector3 VisualTaxi::GetPickupEndPosition() const
{
    // Before any node exists this is the stored pickup point, which is only set once Arrive has
    // run for the approach.
    if (m_node == nullptr)
        return m_pickupPoint;
    // The lift of the pickup, turned by the heading, on the landing point.
    const Vector3 lift = m_node->GetRotation().ToMatrix().TransformPoint(m_pickupOffset);
    // Subtracting the mapped origin leaves only the rotation and scale of the parent's world
    // matrix applied to the lift, turning it into a world-space offset rather than a point.
    const Vector3 origin = m_setup.parent->GetWorldMatrix().TransformPoint(Vector3());
    return m_pickupPoint + m_setup.parent->GetWorldMatrix().TransformPoint(lift) - origin;
}

float VisualTaxi::GetPickupAnimationTime() const
{
    // Clamped so a player whose time ran past the end reports the clip length.
    return m_pickup ? std::fmin(m_pickup->GetTime(), m_pickup->GetLength()) : 0.0f;
}

float VisualTaxi::GetDropoffAnimationTime() const
{
    return m_dropOff ? std::fmin(m_dropOff->GetTime(), m_dropOff->GetLength()) : 0.0f;
}

void VisualTaxi::Arrive(const Vector3& flightPoint, const Vector3& pos, AnimationPlayer& animation,
                        Vector3& landing)
{
    if (TransformNode* anim = FindNodeByName(m_node, kAnimNode))
        m_animRest = anim->GetTranslation();
    // Dividing by the horizontal length keeps the landing point exactly 23 units horizontally
    // short of the flight point even when m_direction has a vertical part after the pickup.
    const Vector3 l = flightPoint - m_direction * (kLandingDistance / HorizontalLength(m_direction));
    landing = m_setup.parent->GetWorldMatrix().TransformPoint(l);
    m_node->SetTranslation(l);
    const Vector3 travelled = l - pos;
    animation.Play();
    // The animation starts as far in as the time it would take to fly from the current position to
    // the landing point. Example: speed 10, the airship at x=-30 and the landing point at x=-23
    // gives 7 units, so the clip starts at 0.7 s.
    animation.SetTime(std::sqrt(Dot(travelled, travelled)) / m_setup.speed);
    animation.Advance(0.0f);
}

// Runs a landing animation for one frame; true when it has ended, the airship
// then standing where the animation left it and flying on for the rest of the
// frame.
bool VisualTaxi::Land(AnimationPlayer& animation, float dt, bool pickup)
{
    // Read before Update advances the player: a negative value is the part of this frame left over
    // after the clip ends, e.g. length 2, time 1.9, dt 0.3 gives -0.2.
    const float rest = animation.GetLength() - (animation.GetTime() + dt);
    animation.Update();
    // Once per landing, in the first frame at or past the middle: a long
    // frame can land the airship with the animation already past it, and the
    // soldiers' departure and arrival (the board's change) must not depend on
    // how long the frames were.
    bool& told = pickup ? m_pickupTold : m_dropOffTold;
    if (!told && animation.GetTime() >= animation.GetLength() * 0.5f)
    {
        told = true;
        if (SharedPtr<TaxiListener> listener = m_listener.Lock())
        {
            if (pickup)
                listener->OnTaxiPickup();
            else
                listener->OnTaxiDropOff();
        }
    }
    if (!animation.IsFinished())
        return false;
    // The pose the clip ended on is moved from the animated child into the node's own translation
    // and the child is reset, so the airship does not jump back when the animation stops driving
    // it.
    TransformNode* anim = FindNodeByName(m_node, kAnimNode);
    const Vector3 offset = anim != nullptr ? anim->GetTranslation() - m_animRest : Vector3{};
    const Vector3 q = LocalToParent(*m_node, offset);
    m_node->SetTranslation(q);
    if (anim != nullptr)
        anim->SetTranslation(m_animRest);
    // After the pickup the airship heads straight for the target flight point from where the clip
    // left it, which may include climbing or descending.
    if (pickup)
        m_direction = Normalized(m_setup.targetFlightPoint - q);
    // The leftover time is flown at full speed: with rest -0.2 and speed 10 the node moves 2 units
    // on past the landing pose.
    if (rest < 0.0f)
        m_node->SetTranslation(q + m_direction * (m_setup.speed * -rest));
    return true;
}

void VisualTaxi::Update()
{
    const float dt = m_context.GetFrameDelta();
    // A zero delta leaves the node, animations, trails and emissive state all untouched for this
    // frame.
    if (dt == 0.0f || m_finished)
        return;
    m_fly->Update();
    const Vector3 pos = m_node->GetTranslation();
    const float speed = m_setup.speed;
    switch (m_phase)
    {
    case TaxiPhase::Approach:
    case TaxiPhase::Transit:
    {
        const bool approach = m_phase == TaxiPhase::Approach;
        const Vector3 target = approach ? m_setup.sourceFlightPoint : m_setup.targetFlightPoint;
        const Vector3 next = pos + m_direction * (speed * dt);
        // Arrival when this step's end is at most 23 units short of the target along the flight
        // direction, or past it. Example: target at x=0, speed 10, dt 1: from x=-30 the next point
        // -20 is 20 short, so Arrive runs from -30.
        if (Dot(Horizontal(target - next), Horizontal(m_direction)) <= kLandingDistance)
        {
            Arrive(target, pos, approach ? *m_pickup : *m_dropOff, approach ? m_pickupPoint : m_dropOffPoint);
            m_phase = approach ? TaxiPhase::Pickup : TaxiPhase::DropOff;
        }
        else
        {
            m_node->SetTranslation(next);
        }
        break;
    }
    case TaxiPhase::Pickup:
        if (Land(*m_pickup, dt, true))
            m_phase = TaxiPhase::Transit;
        break;
    case TaxiPhase::DropOff:
        if (Land(*m_dropOff, dt, false))
            m_phase = TaxiPhase::Departure;
        break;
    case TaxiPhase::Departure:
    {
        const Vector3 away = pos - m_setup.targetFlightPoint;
        // The distance is measured in three dimensions from the target flight point, not
        // horizontally.
        if (std::sqrt(Dot(away, away)) >= kVanishDistance)
        {
            m_finished = true;
            m_phase = TaxiPhase::Finished;
            SceneNode* trailParent = TrailParent();
            for (const Trail& trail : m_trails)
            {
                // Only effects still under the trail parent are stopped; one that already ended
                // and removed itself is not touched.
                if (IsLiveChild(trailParent, trail.effect))
                    trail.effect->Stop();
            }
            m_trails.Clear();
            // By identity: another taxi's node of the same name stays.
            m_node->RemoveFromParent();
            m_node = nullptr;
            return;
        }
        m_node->SetTranslation(pos + m_direction * (speed * dt));
        break;
    }
    case TaxiPhase::Finished:
        break;
    }

    // Bird hits are tested against the node's box only while the world reports its bird keys held.
    FlightWorld* world = m_services.world;
    if (world != nullptr && world->AreBirdKeysHeld())
        world->HitBirdsInBox(m_node);

    // Trails begin on the second frame with a non-zero delta, not on the first.
    if (m_firstUpdate)
    {
        m_firstUpdate = false;
    }
    else
    {
        // For a faction with no trails the list stays empty, so StartTrails runs every frame and
        // creates nothing.
        if (m_trails.IsEmpty())
            StartTrails();
        UpdateTrails();
    }

    if (world != nullptr)
    {
        // Phases 1 and 2 turn the emissive material on and 3 and 4 turn it off; any other phase
        // keeps the current state.
        const uint32_t phase = world->GetLightPhase();
        if (phase == 1 || phase == 2)
            SetEmissive(true);
        else if (phase == 3 || phase == 4)
            SetEmissive(false);
    }
}

void VisualTaxi::StartTrails()
{
    static const char* const kEffectNames[] = {"taxi_trail_effect_1", "taxi_trail_effect_2",
                                               "taxi_trail_effect_3", "taxi_trail_effect_4"};
    static const char* const kSpawnNames[] = {"particle_SPAWN1", "particle_SPAWN2", "particle_SPAWN3",
                                              "particle_SPAWN4"};
    const uint32_t count = TrailCount(m_setup.faction);
    for (uint32_t n = 0; n < count; ++n)
    {
        // One effect per trail, named by its slot, paired with the spawn locator it follows on the
        // model.
        ParticleSystemNode* effect = TrailParent()->CreateChild(
            m_context.GetResourceGroup(), m_setup.trail, StringId(kEffectNames[n]), m_services.particles);
        m_trails.PushBack({StringId(kSpawnNames[n]), effect});
    }
}

void VisualTaxi::UpdateTrails()
{
    SceneNode* trailParent = TrailParent();
    for (const Trail& trail : m_trails)
    {
        // A trail whose effect ended has removed itself: skipped, never touched.
        if (!IsLiveChild(trailParent, trail.effect))
            continue;
        // Each frame the effect copies the world translation and rotation of its spawn locator on
        // the airship.
        const TransformNode* spawn = FindNodeByName(m_node, trail.spawnNode);
        if (spawn == nullptr)
            continue;
        const Matrix4& world = spawn->GetWorldMatrix();
        trail.effect->SetTranslation(world.GetTranslation());
        trail.effect->SetRotation(QuaternionFromMatrix(world));
    }
}

uint32_t VisualTaxi::GetLiveTrailCount() const
{
    uint32_t count = 0;
    // Counts only effects that are still children of the trail parent; ended effects stay in the
    // list but are not counted.
    for (const Trail& trail : m_trails)
        count += IsLiveChild(TrailParent(), trail.effect) ? 1 : 0;
    return count;
}

void VisualTaxi::SetEmissive(bool on)
{
    // The material is only swapped on a change, so repeated calls with the same state cost
    // nothing.
    if (m_emissiveOn == on)
        return;
    m_emissiveOn = on;
    m_services.world->ApplyEmissiveMaterial(
        m_node, FactionName(on ? "%s_taxi_emissive_on" : "%s_taxi_emissive_off", m_setup.faction));
}
