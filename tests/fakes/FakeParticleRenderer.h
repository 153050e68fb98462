/*
 * Each DrawParticles or DrawSoftParticles call appends a DrawCall to `draws`, with plain draws
 * recording zero contrast and fall-off. Render hands this renderer to each job's Run, which is how
 * a job's draws land in `draws`.
 */
#pragma once

#include "Particles/ParticleRendererInterface.h"

#include <string>
#include <vector>

// A particle renderer that records the draws it is asked for and runs the
// frame's jobs in the frame pass's order: low-resolution alpha, then
// low-resolution additive, then main, then the finish job.
class FakeParticleRenderer final : public ParticleRendererInterface
{
public:
    struct DrawCall
    {
        bool soft;
        int32_t blendMode;
        uint32_t count;
        float contrastPower;
        float fallOffDistance;
    };

    RenderDevice* GetDevice() override { return nullptr; }

    void DrawParticles(const ParticleDrawData& data, const TextureRef&, int32_t blendMode,
                       const Camera&) override
    {
        draws.push_back({false, blendMode, data.count, 0.0f, 0.0f});
    }

    void DrawSoftParticles(const ParticleDrawData& data, const TextureRef&, int32_t blendMode, const Camera&,
                           float contrastPower, float fallOffDistance) override
    {
        draws.push_back({true, blendMode, data.count, contrastPower, fallOffDistance});
    }

    void Render(RenderTarget*, const SharedPtr<ParticleRenderJob>& additive,
                const SharedPtr<ParticleRenderJob>& alpha, const SharedPtr<ParticleRenderJob>& main,
                const TextureRef&, const SharedPtr<ParticleRenderJob>& finish) override
    {
        jobs.clear();
        // Pointers to the handles let the run order differ from the argument order, so alpha runs
        // before additive. A job whose handle holds null is skipped and not named, e.g. with no
        // additive job `jobs` becomes alpha, main, finish.
        const std::pair<const char*, const SharedPtr<ParticleRenderJob>*> order[] = {
            {"alpha", &alpha}, {"additive", &additive}, {"main", &main}, {"finish", &finish}};
        for (const auto& [name, job] : order)
        {
            if (job->Get() == nullptr)
                continue;
            jobs.push_back(name);
            job->Get()->Run(*this);
        }
    }

    // Render does not clear this, so draws accumulate across frames until the test clears them.
    std::vector<DrawCall> draws;
    std::vector<std::string> jobs;
};
