/*
 * Places particle effects in the scene of the current match's world view. The view is looked up
 * again through WorldViews on every call, so once it is gone the calls simply do nothing. Victory
 * effects are children named victory1 to victory4, created under the spawn nodes particle_SPAWN1
 * to particle_SPAWN4 and found again by those names to stop them. The walker trail is a single
 * child of the tile container; m_trail remembers it, but it is trusted only after FindTrail sees
 * it still among the container's children.
 */
#include "game/app/match/AppActionParticles.h"

#include "Core/Format.h"
#include "Scene/ParticleSystemNode.h"
#include "Scene/Scene.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/turns/GameContext.h"
#include "game/worldview/view/GameWorldView.h"
#include "game/worldview/view/WorldViewImpl.h"
#include "game/worldview/view/WorldViews.h"

namespace
{
constexpr uint32_t kSpawnPoints = 4;
const char* const kVictoryEffect = "Victory";
const char* const kTrailEffect = "Move_Walker_Trail";
const char* const kTrailNode = "walker_trail_effect";

// Joins the prefix and the number: ("victory", 3) gives "victory3".
String Numbered(const char* prefix, uint32_t n)
{
    return String((Format("{0}{1}") << prefix << n).CStr());
}
} // namespace

void AppActionParticles::SetMatch(GameContext* match)
{
    // The old trail pointer belongs to the previous match's scene, so it is dropped without being
    // touched.
    m_match = match;
    m_trail = nullptr;
}

// The winner is not used: every spawn point gets the same effect.
void AppActionParticles::StartVictoryEffects(uint32_t)
{
    GameWorldView* view = m_match != nullptr ? m_views.Find(*m_match) : nullptr;
    Scene* scene = view != nullptr ? view->GetImpl().GetScenePointer() : nullptr;
    if (scene == nullptr)
        return;
    const ParticleConfigurationKey key{StringId(kVictoryEffect), StringId(kVictoryEffect)};
    // Spawn points are numbered 1 to kSpawnPoints; a level that lacks one of them gets no effect
    // at that point.
    for (uint32_t n = 1; n <= kSpawnPoints; ++n)
    {
        TransformNode* spawn =
            FindNodeByName(scene->GetRoot(), StringId(Numbered("particle_SPAWN", n).CStr()));
        if (spawn != nullptr)
            spawn->CreateChild(m_match->GetResourceGroup(), key, StringId(Numbered("victory", n).CStr()),
                               view->GetImpl().GetParticleSystem());
    }
}

void AppActionParticles::StopVictoryEffects()
{
    GameWorldView* view = m_match != nullptr ? m_views.Find(*m_match) : nullptr;
    Scene* scene = view != nullptr ? view->GetImpl().GetScenePointer() : nullptr;
    if (scene == nullptr)
        return;
    for (uint32_t n = 1; n <= kSpawnPoints; ++n)
    {
        TransformNode* spawn =
            FindNodeByName(scene->GetRoot(), StringId(Numbered("particle_SPAWN", n).CStr()));
        SceneNode* effect =
            spawn != nullptr ? spawn->FindChild(StringId(Numbered("victory", n).CStr())) : nullptr;
        // A node of another kind could carry the same name, so the kind is checked before the
        // cast.
        if (effect != nullptr && effect->GetKind() == SceneNodeKind::ParticleSystem)
            static_cast<ParticleSystemNode*>(effect)->Stop();
    }
}

void AppActionParticles::StartWalkerTrail(const Vector3& position)
{
    // At most one trail exists, so starting a new one first stops the old one to keep it from
    // running on.
    StopWalkerTrail();
    GameWorldView* view = m_match != nullptr ? m_views.Find(*m_match) : nullptr;
    TransformNode* container = view != nullptr ? view->GetImpl().GetTileContainerNode() : nullptr;
    if (container == nullptr)
        return;
    const ParticleConfigurationKey key{StringId(kTrailEffect), StringId(kTrailEffect)};
    // If CreateChild returns null, m_trail stays null and later emit and stop calls do nothing.
    m_trail = container->CreateChild(m_match->GetResourceGroup(), key, StringId(kTrailNode),
                                     view->GetImpl().GetParticleSystem());
    if (m_trail != nullptr)
        m_trail->SetTranslation(position);
}

void AppActionParticles::EmitWalkerTrail(const Vector3& position)
{
    // This only moves the existing node; if its effect has ended and the node is gone, nothing is
    // recreated.
    if (ParticleSystemNode* trail = FindTrail())
        trail->SetTranslation(position);
}

void AppActionParticles::StopWalkerTrail()
{
    if (ParticleSystemNode* trail = FindTrail())
        trail->Stop();
    // Cleared even when FindTrail finds nothing, so a node that has left the container is never
    // reached again.
    m_trail = nullptr;
}

ParticleSystemNode* AppActionParticles::FindTrail() const
{
    // m_trail is only compared, never dereferenced, until it matches a live child; a child at the
    // same address with another name is not taken for the trail.
    GameWorldView* view = m_match != nullptr && m_trail != nullptr ? m_views.Find(*m_match) : nullptr;
    TransformNode* container = view != nullptr ? view->GetImpl().GetTileContainerNode() : nullptr;
    if (container == nullptr)
        return nullptr;
    for (SceneNode* child : container->GetChildren())
        if (child == static_cast<SceneNode*>(m_trail) && child->GetName() == StringId(kTrailNode))
            return m_trail;
    return nullptr;
}
