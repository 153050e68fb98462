/*
 * Flies a cloned shell along a ParabolicPath in the tile container's space, using a two-phase
 * timing. The shell decelerates to kApexSpeed at the apex fraction, then accelerates to the
 * landing. The constructor computes the path timing and barrel angle, Launch starts the run and
 * the trail, and Update advances by the context's frame delta. Update also drives the trail,
 * scream and bird hits, and tears everything down on landing.
 */
#include "game/worldview/flight/VisualShell.h"

#include "Scene/ParticleSystemNode.h"
#include "Scene/TransformNode.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchAudio.h"

#include <cmath>

namespace
{
Vector3 Horizontal(const Vector3& v)
{
    return {v.x, 0.0f, v.z};
}
} // namespace

// Both the flight path and the tile-to-tile direction need distinct horizontal positions.
bool VisualShell::CanFly(const ShellSetup& setup)
{
    return ParabolicPath::IsUsable(setup.spawnBegin, setup.landing) &&
           ParabolicPath::IsUsable(setup.sourceTile, setup.targetTile);
}

VisualShell::VisualShell(GameContext& context, const ShellSetup& setup, const FlightServices& services)
    : m_context(context), m_setup(setup), m_services(services),
      m_path(setup.spawnBegin, setup.landing, kApexHeight), m_position(setup.spawnBegin)
{
    // Such a shell is finished at once, so Launch and Update do nothing.
    if (!CanFly(setup) || setup.parent == nullptr)
    {
        m_finished = true;
        return;
    }
    if (m_services.audio != nullptr)
        m_scream = m_services.audio->CreateSound3D(StringId("cannonball_scream"));
    m_barrelAngle = ComputeBarrelAngle();
    if (setup.model != nullptr)
    {
        NodeCloneContext clone;
        clone.parent = setup.parent;
        // Models hold transform-node clones; the content's shell root is one.
        m_node = static_cast<TransformNode*>(setup.model->Clone(clone));
        if (m_node != nullptr)
            m_node->SetTranslation(setup.spawnBegin);
    }
    const float p = m_path.GetApexFraction();
    const float va = kApexSpeed;
    const float a1 = kAscentDeceleration;
    const float a2 = kDescentAcceleration;
    m_apexFraction = p;
    // Solves p = va t + a1 t^2/2 for the ascent; with p = 0.5 the ascent takes about 1.04 s, the
    // launch speed is about 0.66, and the descent has the same length.
    m_ascentTime = (std::sqrt(va * va + 2.0f * a1 * p) - va) / a1;
    m_launchSpeed = va + a1 * m_ascentTime;
    m_descentTime = (std::sqrt(va * va + 2.0f * a2 * (1.0f - p)) - va) / a2;
}

VisualShell::~VisualShell() = default;

float VisualShell::ComputeBarrelAngle() const
{
    Vector3 h = Horizontal(m_setup.targetTile - m_setup.sourceTile);
    const float g = std::sqrt(Dot(h, h));
    h.Normalize();
    // The muzzle length measured along the horizontal direction from source to target.
    const float barrel = std::fabs(Dot(m_setup.spawnEnd - m_setup.spawnBegin, h));
    // The path point that far along gives the barrel direction, measured as a fraction of the tile
    // distance g.
    Vector3 m = m_path.GetPoint(barrel / g) - m_setup.spawnBegin;
    if (Dot(m, m) <= 0.0f)
        return 0.0f;
    m.Normalize();
    // The clamp keeps rounding from taking acos out of its domain; negating acos gives a value
    // from -pi to 0.
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, Dot(m, h)));
    return -std::acos(cosine);
}

void VisualShell::Launch()
{
    // Repeat calls do nothing, so only one trail is ever created.
    if (m_finished || m_running)
        return;
    m_running = true;
    m_trail = m_setup.parent->CreateChild(m_context.GetResourceGroup(), m_setup.trail,
                                          StringId("cannon_trail_effect"), m_services.particles);
}

Vector3 VisualShell::ToWorld(const Vector3& local) const
{
    return m_setup.parent->GetWorldMatrix().TransformPoint(local);
}

Vector3 VisualShell::GetPosition() const
{
    return ToWorld(m_position);
}

SceneNode* VisualShell::GetNode() const
{
    return m_node;
}

void VisualShell::Update()
{
    if (m_finished || !m_running)
        return;
    m_elapsed += m_context.GetFrameDelta();
    const float total = m_ascentTime + m_descentTime;
    float t = m_elapsed;
    bool landed = false;
    // Clamping means the final frame never overshoots the flight.
    if (t >= total)
    {
        landed = true;
        t = total;
    }

    if (landed)
    {
        // The last frame puts the shell on the landing point itself.
        m_position = m_setup.landing;
    }
    else
    {
        float d;
        if (t <= m_ascentTime)
        {
            // Distance in path fraction while slowing from the launch speed.
            d = m_launchSpeed * t - 0.5f * kAscentDeceleration * t * t;
        }
        else
        {
            const float tau = t - m_ascentTime;
            // Continues from the apex fraction at kApexSpeed while speeding up.
            d = m_apexFraction + kApexSpeed * tau + 0.5f * kDescentAcceleration * tau * tau;
        }
        m_position = m_path.GetPoint(d);
    }
    if (m_node != nullptr)
        m_node->SetTranslation(m_position);
    // The trail may have removed itself, so it is touched only while it is still a live child.
    const bool trailLive = IsLiveChild(m_setup.parent, m_trail);
    if (trailLive)
        m_trail->SetTranslation(m_position);

    MatchAudio* audio = m_services.audio;
    // The scream starts once, when the remaining flight time first drops to kScreamLead or less.
    if (!m_screamStarted && total - m_elapsed <= kScreamLead)
    {
        m_screamStarted = true;
        if (audio != nullptr)
            m_screamPlayId = audio->PlaySound3D(m_scream, GetPosition(), false, false, 1.0f, 0.0f);
    }
    if (audio != nullptr && audio->IsSoundPlaying(m_scream))
        audio->SetSound3DPosition(m_scream, GetPosition());

    // Birds are hit only while both bird keys are held.
    if (m_services.world != nullptr && m_node != nullptr && m_services.world->AreBirdKeysHeld())
        m_services.world->HitBirdsInBox(m_node);

    if (!landed)
        return;
    // Landing finishes the shell: the node is removed, the trail stops, and the impact sound
    // plays.
    m_finished = true;
    // By identity: another shell's node of the same name stays where it is.
    if (m_node != nullptr)
        m_node->RemoveFromParent();
    m_node = nullptr;
    if (trailLive)
        m_trail->Stop();
    m_trail = nullptr;
    if (audio != nullptr)
        audio->PlaySound1D(audio->CreateSound3D(StringId("cannon_impacts")), false, 1.0f, 0.0f);
}
