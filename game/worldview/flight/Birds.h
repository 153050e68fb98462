#pragma once

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"
#include "game/worldview/flight/FlightWorld.h"

#include <cstdint>

class AnimationPlayer;
class GameContext;
class SceneNode;
class TransformNode;
class ViewRandom;

struct BirdTuning
{
    float spawnIntervalMin = 0.0f;
    float spawnIntervalMax = 0.0f;
    float speedMin = 0.0f;
    float speedMax = 0.0f;
};

// Birds that now and then fly along the paths the level marks with locator
// pairs "bird_begin_{i}" / "bird_end_{i}", and burst when hit (the easter egg
// of left Control and left Shift).
class Birds
{
public:
    Birds(GameContext& context, const FlightServices& services, ViewRandom& random);
    ~Birds();
    Birds(const Birds&) = delete;
    Birds& operator=(const Birds&) = delete;

    // The complete locator pairs below root, in order; an incomplete pair is
    // skipped, the first index with neither locator ends the search.
    void CollectPaths(SceneNode* root);
    // Spawns at most one bird per frame under root from the model, then moves
    // every bird and deletes those whose flight time ran out. Without a
    // complete path, with a zero-length path or a speed of 0 no bird spawns.
    void Update(float frameDelta, TransformNode* root, const SceneNode* birdModel, const BirdTuning& tuning);

    // Bursts one part of a bird: hides its models, adds the explosion and
    // plays the sounds (the bonus sounds too when clicked). False when it was
    // already hit.
    bool Hit(SceneNode* node, bool clicked);
    // Bursts every part of a flying bird whose bounds overlap node's.
    void HitInBox(const SceneNode* node);

    uint32_t GetPathCount() const { return static_cast<uint32_t>(m_paths.Size()); }
    uint32_t GetFlyingCount() const { return static_cast<uint32_t>(m_flying.Size()); }
    SceneNode* GetBirdNode(uint32_t index) const;

private:
    struct Path
    {
        TransformNode* begin;
        TransformNode* end;
    };
    struct Bird;

    void Spawn(TransformNode* root, const SceneNode* birdModel, const BirdTuning& tuning);

    GameContext& m_context;
    FlightServices m_services;
    ViewRandom& m_random;
    Vector<Path> m_paths;
    Vector<SharedPtr<Bird>> m_flying;
    float m_interval = -1.0f;
    float m_accumulator = 0.0f;
};
