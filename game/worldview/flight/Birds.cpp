/*
 * Spawns decorative birds that fly straight between locator pairs, advances them each frame, and
 * bursts them when hit. CollectPaths must run first, because Update only spawns while paths exist.
 * Update spawns through Spawn on a random interval, then moves and expires the flying list. Hit
 * and HitInBox hide a bird part's models and add an explosion effect and sounds. Birds are shared
 * pointers in m_flying, and each owns its cloned scene node and animation player.
 */
#include "game/worldview/flight/Birds.h"

#include "Scene/ModelNode.h"
#include "Scene/ParticleSystemNode.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchAudio.h"
#include "game/worldview/ViewRandom.h"

#include <cmath>
#include <cstdio>

// One flying bird: its cloned node, its constant velocity, the seconds of flight left, and the
// looping fly animation.
struct Birds::Bird
{
    TransformNode* node = nullptr;
    Vector3 velocity;
    float remaining = 0.0f;
    OwnerPtr<AnimationPlayer> flight;
};

namespace
{
// Hides every visible model directly in node's model list and everything
// below it; true when one was visible.
bool HideModels(SceneNode* node)
{
    // Recurses into every visible model found, so nested models are hidden together.
    bool any = false;
    for (SceneNode* child : node->GetModelNodes())
    {
        auto* model = static_cast<ModelNode*>(child);
        if (!model->IsVisible())
            continue;
        any = true;
        model->SetVisible(false);
        HideModels(model);
    }
    return any;
}

// Bounds that only touch count as overlapping, and an invalid box never overlaps anything.
bool Overlap(const Aabb& a, const Aabb& b)
{
    return a.IsValid() && b.IsValid() && a.Min().x <= b.Max().x && b.Min().x <= a.Max().x &&
           a.Min().y <= b.Max().y && b.Min().y <= a.Max().y && a.Min().z <= b.Max().z &&
           b.Min().z <= a.Max().z;
}
} // namespace

Birds::Birds(GameContext& context, const FlightServices& services, ViewRandom& random)
    : m_context(context), m_services(services), m_random(random)
{
}

Birds::~Birds() = default;

void Birds::CollectPaths(SceneNode* root)
{
    m_paths.Clear();
    // The index runs on until neither locator of a pair exists.
    for (uint32_t i = 0;; ++i)
    {
        char begin[32];
        char end[32];
        std::snprintf(begin, sizeof(begin), "bird_begin_%u", i);
        std::snprintf(end, sizeof(end), "bird_end_%u", i);
        TransformNode* b = FindNodeByName(root, StringId(begin));
        TransformNode* e = FindNodeByName(root, StringId(end));
        if (b == nullptr && e == nullptr)
            return;
        if (b != nullptr && e != nullptr)
            m_paths.PushBack({b, e});
    }
}

SceneNode* Birds::GetBirdNode(uint32_t index) const
{
    return index < m_flying.Size() ? m_flying[index]->node : nullptr;
}

void Birds::Spawn(TransformNode* root, const SceneNode* birdModel, const BirdTuning& tuning)
{
    // Picks a uniform random path; Update checks that m_paths is not empty before calling this.
    const Path& path = m_paths[static_cast<uint32_t>(m_random.Int(0, static_cast<int>(m_paths.Size()) - 1))];
    const float speed = m_random.Float(tuning.speedMin, tuning.speedMax);
    const Vector3 d = path.end->GetTranslation() - path.begin->GetTranslation();
    const float distance = std::sqrt(Dot(d, d));
    // Rejects zero or negative distances and speeds, NaN included, so the divisions below are well
    // defined.
    if (!(distance > 0.0f) || !(speed > 0.0f))
        return;
    NodeCloneContext clone;
    clone.parent = root;
    auto* node = static_cast<TransformNode*>(birdModel->Clone(clone));
    if (node == nullptr)
        return;
    node->SetTranslation(path.begin->GetTranslation());
    node->SetRotation(path.begin->GetRotation());
    SharedPtr<Bird> bird(new Bird());
    bird->node = node;
    // With a path length of 10 and a speed of 2, the bird moves 2 units a second along the path
    // and lives for 5 seconds.
    bird->velocity = d * (speed / distance);
    bird->remaining = distance / speed;
    bird->flight.Reset(new AnimationPlayer(m_context, node, StringId("bird_fly_anim"), 1.0f, 1.0f, true));
    bird->flight->Play();
    m_flying.PushBack(bird);
}

void Birds::Update(float frameDelta, TransformNode* root, const SceneNode* birdModel,
                   const BirdTuning& tuning)
{
    // -1 marks an interval not yet drawn; it is drawn once and then reused for every later spawn.
    if (m_interval == -1.0f)
        m_interval = m_random.Float(tuning.spawnIntervalMin, tuning.spawnIntervalMax);
    m_accumulator += frameDelta;
    // Subtracting keeps the leftover time, but at most one bird spawns per call, and the interval
    // is used up even when no spawn is possible.
    if (m_interval < m_accumulator)
    {
        m_accumulator -= m_interval;
        if (!m_paths.IsEmpty() && root != nullptr && birdModel != nullptr)
            Spawn(root, birdModel, tuning);
    }
    // i advances only for kept birds, because EraseAt shifts the next bird into slot i.
    for (uint32_t i = 0; i < m_flying.Size();)
    {
        Bird& bird = *m_flying[i];
        bird.remaining -= frameDelta;
        if (bird.remaining > 0.0f)
        {
            bird.node->SetTranslation(bird.node->GetTranslation() + bird.velocity * frameDelta);
            bird.flight->Advance(frameDelta);
            ++i;
            continue;
        }
        // The node leaves the scene before the bird, and with it the animation player, is dropped.
        bird.node->RemoveFromParent();
        m_flying.EraseAt(i);
    }
}

bool Birds::Hit(SceneNode* node, bool clicked)
{
    // A part whose models are all already hidden was hit before, so it gets no second explosion.
    if (!HideModels(node))
        return false;
    const StringId effect("EasterEgg_BirdExplosion");
    node->CreateChild(m_context.GetResourceGroup(), {effect, effect}, StringId("easter_egg_bird_explosion"),
                      m_services.particles);
    MatchAudio* audio = m_services.audio;
    if (audio == nullptr)
        return true;
    // Every concrete node is a transform node.
    const Vector3 at = static_cast<TransformNode*>(node)->GetWorldMatrix().GetTranslation();
    // The positional death and explosion sounds play for every hit.
    for (const char* sound : {"easter_egg_bird_dying", "easter_egg_bird_explosion"})
        audio->PlaySound3D(audio->CreateSound3D(StringId(sound)), at, false, false, 1.0f, 0.0f);
    if (clicked)
    {
        // The flat bonus sounds play only for hits that come from a click.
        for (const char* sound : {"easter_egg_bird_bonus", "easter_egg_bird_laser"})
            audio->PlaySound1D(audio->CreateSound1D(StringId(sound)), false, 1.0f, 0.0f);
    }
    return true;
}

void Birds::HitInBox(const SceneNode* node)
{
    for (const SharedPtr<Bird>& bird : m_flying)
    {
        // Only the children of each bird's "bird_TRANSFORM" node are tested, each on its own.
        TransformNode* body = FindNodeByName(bird->node, StringId("bird_TRANSFORM"));
        if (body == nullptr)
            continue;
        for (SceneNode* part : body->GetChildNodes())
        {
            if (Overlap(part->GetBounds(), node->GetBounds()))
                Hit(part, false);
        }
    }
}
