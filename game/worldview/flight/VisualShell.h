#pragma once

#include "Content/ParticleSystemFactory.h"
#include "Core/SharedPtr.h"
#include "Math/Vector3.h"
#include "game/worldview/flight/FlightWorld.h"
#include "game/worldview/flight/ParabolicPath.h"

class GameContext;
class MatchSound;
class ParticleSystemNode;
class SceneNode;
class TransformNode;

// Where a shell flies, in the space of the tile container: the source tile's
// muzzle locators, both tiles' grid positions and the landing point on top of
// the target tile.
struct ShellSetup
{
    TransformNode* parent = nullptr;  // the tile container
    const SceneNode* model = nullptr; // the shell model to clone ("shell_TRANSFORM")
    Vector3 spawnBegin;
    Vector3 spawnEnd;
    Vector3 sourceTile;
    Vector3 targetTile;
    Vector3 landing;
    ParticleConfigurationKey trail; // the owner's faction trail effect
};

// A cannon shell: flies from the muzzle to the target tile on a parabola 40
// above the higher end, slowing to the apex and speeding up after it, with a
// trail, a scream as it comes down and an impact sound when it lands.
class VisualShell
{
public:
    static constexpr float kApexHeight = 40.0f;
    static constexpr float kApexSpeed = 0.3f; // path fraction per second
    static constexpr float kAscentDeceleration = 0.35f;
    static constexpr float kDescentAcceleration = 0.35f;
    static constexpr float kScreamLead = 0.84f; // seconds before landing

    // False when the target lies at the source's horizontal position: there
    // is no path to fly and the caller must not make the shell.
    static bool CanFly(const ShellSetup& setup);

    // A shell that cannot fly is made finished, with no node and no sound.
    VisualShell(GameContext& context, const ShellSetup& setup, const FlightServices& services);
    ~VisualShell();
    VisualShell(const VisualShell&) = delete;
    VisualShell& operator=(const VisualShell&) = delete;

    // The barrel elevation in radians, zero or negative.
    float GetBarrelAngle() const { return m_barrelAngle; }
    // Starts the flight and the trail.
    void Launch();
    // One frame of the context's frame delta.
    void Update();
    bool IsFinished() const { return m_finished; }
    // The shell node's position in world space (its last one after landing).
    Vector3 GetPosition() const;

    float GetApexFraction() const { return m_apexFraction; }
    float GetAscentTime() const { return m_ascentTime; }
    float GetDescentTime() const { return m_descentTime; }
    // The shell node while it flies; null after landing.
    SceneNode* GetNode() const;

private:
    float ComputeBarrelAngle() const;
    Vector3 ToWorld(const Vector3& local) const;

    GameContext& m_context;
    ShellSetup m_setup;
    FlightServices m_services;
    ParabolicPath m_path;
    float m_elapsed = 0.0f;
    bool m_running = false;
    TransformNode* m_node = nullptr;
    ParticleSystemNode* m_trail = nullptr;
    bool m_finished = false;
    float m_barrelAngle = 0.0f;
    SharedPtr<MatchSound> m_scream;
    uint32_t m_screamPlayId = 0;
    bool m_screamStarted = false;
    Vector3 m_position;
    float m_apexFraction = 0.0f;
    float m_launchSpeed = 0.0f;
    float m_descentTime = 0.0f;
    float m_ascentTime = 0.0f;
};
