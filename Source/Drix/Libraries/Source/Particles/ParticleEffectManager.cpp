/*
 * Holds one world's particle system instances and owns them. Update steps the ones that are
 * ParticleEffect objects. Once per rendered frame, BuildRenderJobs collects their emitters into
 * main and low-resolution lists, sorts the lists by priority and hands the renderer DrawJob
 * objects. Each job draws one or more of those lists against the camera saved in m_camera. The
 * jobs read the manager's lists when they run, so the lists must stay as built until the renderer
 * has finished with them.
 */
#include "Particles/ParticleEffectManager.h"

#include "Particles/ParticleDepthSort.h"
#include "Particles/ParticleQualityLevel.h"

namespace
{

// Shared by every manager, and it swaps storage with the list being sorted on each pass.
Vector<EmitterInstance*> s_sortScratch;

enum class JobKind
{
    LowResolutionAdditive,
    LowResolutionAlpha,
    Main,
    All
};

} // namespace

// Draws one of the manager's lists when the renderer runs it.
class ParticleEffectManager::DrawJob final : public ParticleRenderJob
{
public:
    DrawJob(ParticleEffectManager& manager, JobKind kind) : m_manager(manager), m_kind(kind) {}

    void Run(ParticleRendererInterface& renderer) override
    {
        switch (m_kind)
        {
        case JobKind::LowResolutionAdditive:
            m_manager.DrawList(m_manager.m_lowResolutionAdditiveEmitters, renderer);
            break;
        case JobKind::LowResolutionAlpha:
            m_manager.DrawList(m_manager.m_lowResolutionAlphaEmitters, renderer);
            break;
        case JobKind::Main:
            m_manager.DrawList(m_manager.m_mainEmitters, renderer);
            break;
        // This single job, used at quality levels above 1, draws low-resolution alpha first, then
        // low-resolution additive, then main.
        case JobKind::All:
            m_manager.DrawList(m_manager.m_lowResolutionAlphaEmitters, renderer);
            m_manager.DrawList(m_manager.m_lowResolutionAdditiveEmitters, renderer);
            m_manager.DrawList(m_manager.m_mainEmitters, renderer);
            break;
        }
    }

private:
    ParticleEffectManager& m_manager;
    JobKind m_kind;
};

ParticleEffectManager::~ParticleEffectManager()
{
    // Every held instance is owned, including instances from other factories.
    for (const Held& held : m_systems)
        delete held.instance;
}

void ParticleEffectManager::Add(OwnerPtr<ParticleSystemInstance> instance)
{
    if (instance.Get() == nullptr)
        return;
    Held held;
    held.effect = ParticleEffect::FromInstance(instance.Get());
    // Ownership passes from the OwnerPtr to m_systems; Remove or the destructor deletes the
    // instance.
    held.instance = instance.Detach();
    m_systems.PushBack(held);
}

void ParticleEffectManager::Remove(ParticleSystemInstance* instance)
{
    for (size_t i = 0; i < m_systems.Size(); ++i)
    {
        if (m_systems[i].instance == instance)
        {
            // Only the first match is deleted and erased.
            delete m_systems[i].instance;
            m_systems.EraseAt(i);
            return;
        }
    }
}

void ParticleEffectManager::Update(float dt)
{
    // An effect's finished listener may remove effects, so walk by index
    // over a count that is read afresh.
    for (size_t i = 0; i < m_systems.Size(); ++i)
    {
        if (m_systems[i].effect != nullptr)
            m_systems[i].effect->Update(dt);
    }
}

uint32_t ParticleEffectManager::GetParticleCount() const
{
    uint32_t count = 0;
    for (const Held& held : m_systems)
    {
        if (held.effect != nullptr)
            count += held.effect->GetParticleCount();
    }
    return count;
}

void ParticleEffectManager::CollectEmitterLists()
{
    m_mainEmitters.Clear();
    m_lowResolutionAlphaEmitters.Clear();
    m_lowResolutionAdditiveEmitters.Clear();
    for (const Held& held : m_systems)
    {
        // Instances from other factories are never drawn.
        if (held.effect == nullptr)
            continue;
        // One call per blend mode from opaque through premultiplied, so each effect's main
        // emitters are grouped by blend mode. The stable sort keeps that order among emitters of
        // equal priority.
        for (int32_t blendMode = ParticleEmitterConfiguration::kBlendOpaque;
             blendMode <= ParticleEmitterConfiguration::kBlendPremultiplied; ++blendMode)
            held.effect->CollectEmitters(m_mainEmitters, blendMode, false);
        held.effect->CollectEmitters(m_lowResolutionAlphaEmitters, ParticleEmitterConfiguration::kBlendAlpha,
                                     true);
        held.effect->CollectEmitters(m_lowResolutionAdditiveEmitters,
                                     ParticleEmitterConfiguration::kBlendAdditive, true);
    }
}

void ParticleEffectManager::BuildRenderJobs(ParticleRendererInterface& renderer, RenderTarget* target,
                                            const Camera& camera, const TextureRef& depthTexture,
                                            const SharedPtr<ParticleRenderJob>& finishJob)
{
    CollectEmitterLists();
    // The low-resolution additive list is left in collection order.
    SortEmittersByPriority(m_mainEmitters);
    SortEmittersByPriority(m_lowResolutionAlphaEmitters);
    SharedPtr<ParticleRenderJob> additiveJob;
    SharedPtr<ParticleRenderJob> alphaJob;
    SharedPtr<ParticleRenderJob> mainJob;
    const int level = GetParticleQualityLevel();
    // At quality levels 0 and 1 there are three jobs. Otherwise only mainJob is set, and the other
    // two are passed to the renderer as null.
    if (level == 0 || level == 1)
    {
        additiveJob = SharedPtr<ParticleRenderJob>(new DrawJob(*this, JobKind::LowResolutionAdditive));
        alphaJob = SharedPtr<ParticleRenderJob>(new DrawJob(*this, JobKind::LowResolutionAlpha));
        mainJob = SharedPtr<ParticleRenderJob>(new DrawJob(*this, JobKind::Main));
    }
    else
    {
        mainJob = SharedPtr<ParticleRenderJob>(new DrawJob(*this, JobKind::All));
    }
    // DrawList dereferences m_camera, so it is set before Render can run any job.
    m_camera = &camera;
    renderer.Render(target, additiveJob, alphaJob, mainJob, depthTexture, finishJob);
}

void ParticleEffectManager::DrawList(const Vector<EmitterInstance*>& list,
                                     ParticleRendererInterface& renderer)
{
    for (EmitterInstance* emitter : list)
        emitter->Draw(*m_camera, renderer);
}

void SortEmittersByPriority(Vector<EmitterInstance*>& list)
{
    const size_t n = list.Size();
    if (s_sortScratch.Capacity() < n)
        s_sortScratch.Reserve(n);
    // Four 8-bit passes with a swap after each, so the sorted order always ends in list. Example:
    // priorities [2, 1, 2] give [1, 2, 2], and the two 2s keep their original order.
    for (uint32_t shift = 0; shift < 32; shift += 8)
    {
        uint32_t counts[256] = {};
        for (const EmitterInstance* emitter : list)
            ++counts[(emitter->GetSortingPriority() >> shift) & 0xFFu];
        CountsToStartPositions(counts, 256);
        s_sortScratch.Resize(n);
        for (EmitterInstance* emitter : list)
            s_sortScratch[counts[(emitter->GetSortingPriority() >> shift) & 0xFFu]++] = emitter;
        list.Swap(s_sortScratch);
    }
}
