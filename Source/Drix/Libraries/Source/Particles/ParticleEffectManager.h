#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Particles/EmitterInstance.h"
#include "Particles/ParticleEffect.h"
#include "Particles/ParticleRendererInterface.h"
#include "Scene/ParticleSystemManager.h"

class Camera;
class RenderTarget;

// The particle effects of one world: steps them every frame and, once per
// rendered frame, sorts their emitters into draw lists and hands the renderer
// the frame's jobs. At quality levels 0 and 1 low-resolution emitters get a
// reduced-resolution pass; otherwise one job draws everything.
//
// Instances from another factory are kept and deleted like the others but
// neither updated nor drawn.
class ParticleEffectManager final : public ParticleSystemManager
{
public:
    ParticleEffectManager() = default;
    ~ParticleEffectManager() override;

    ParticleEffectManager(const ParticleEffectManager&) = delete;
    ParticleEffectManager& operator=(const ParticleEffectManager&) = delete;

    void Add(OwnerPtr<ParticleSystemInstance> instance) override;
    // An instance the manager does not hold changes nothing.
    void Remove(ParticleSystemInstance* instance) override;

    void Update(float dt);
    void BuildRenderJobs(ParticleRendererInterface& renderer, RenderTarget* target, const Camera& camera,
                         const TextureRef& depthTexture, const SharedPtr<ParticleRenderJob>& finishJob);
    uint32_t GetParticleCount() const;
    size_t GetEffectCount() const { return m_systems.Size(); }

    // This frame's lists (tests read them).
    const Vector<EmitterInstance*>& GetMainEmitters() const { return m_mainEmitters; }
    const Vector<EmitterInstance*>& GetLowResolutionAlphaEmitters() const
    {
        return m_lowResolutionAlphaEmitters;
    }
    const Vector<EmitterInstance*>& GetLowResolutionAdditiveEmitters() const
    {
        return m_lowResolutionAdditiveEmitters;
    }

private:
    class DrawJob;
    struct Held
    {
        ParticleSystemInstance* instance;
        ParticleEffect* effect; // null for an instance of another factory
    };

    void CollectEmitterLists();
    void DrawList(const Vector<EmitterInstance*>& list, ParticleRendererInterface& renderer);

    Vector<Held> m_systems;
    Vector<EmitterInstance*> m_mainEmitters;
    Vector<EmitterInstance*> m_lowResolutionAlphaEmitters;
    Vector<EmitterInstance*> m_lowResolutionAdditiveEmitters;
    const Camera* m_camera = nullptr;
};

// A stable sort of emitters by sorting priority, ascending as unsigned 32-bit
// values (four 8-bit radix passes).
void SortEmittersByPriority(Vector<EmitterInstance*>& list);
