// Particles updated and drawn per millisecond at quality levels 0, 1 and 2,
// against a plain reference in the same run: one struct per particle, every
// over-life curve evaluated from its parameter, a comparison sort by depth.
// "Drawn" is the CPU side of a draw: depth keys and sort, then the quads.
// The level changes only child emitters' rates and the GPU passes, so a
// top-level emitter should run alike at every level.

#include "Math/ColourPacking.h"
#include "Math/MathFunctions.h"
#include "Particles/EmitterInstance.h"
#include "Particles/ParticleDepthSort.h"
#include "Particles/ParticleQuadBuilder.h"
#include "Particles/ParticleQualityLevel.h"
#include "Particles/ParticleRandom.h"
#include "tests/Drix/Particles/ParticleFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{

// One 60 Hz frame, the step for every emitter update and every plain-reference update.
constexpr float kStep = 1.0f / 60.0f;
// The emitter's rate is count / kLifeTime, so at 2 s per particle a count of 20000 asks for 10000
// particles a second, which is about 20000 alive at once.
constexpr float kLifeTime = 2.0f;

// A looping alpha-blended emitter whose particles all vary over their life.
ParticleEmitterConfiguration* MakeEmitter(ParticleFixture& f, float rate)
{
    auto* c = f.Emitter(rate);
    // The string keys must match the configuration's field names. Gravity pulls down along y at
    // one unit per second squared.
    ParticleFixture::SetScalar(c, "ShouldLoop", true);
    ParticleFixture::SetScalar(c, "BlendMode", int32_t{3});
    ParticleFixture::SetScalar(c, "Gravity", Vector3{0.0f, -1.0f, 0.0f});
    ParticleFixture::SetObject(c, "ParticleLifeTime", f.Variation(kLifeTime));
    ParticleFixture::SetObject(c, "InitialSpeed", f.Variation(2.0f, 1.0f));
    ParticleFixture::SetObject(c, "InitialDirectionSpreadAngle", f.Flat(1.0f));
    ParticleFixture::SetObject(c, "SizeOverLife", f.Line(0.5f, 2.0f));
    ParticleFixture::SetObject(c, "SpeedOverLife", f.Line(1.0f, 0.2f));
    auto* colour = f.Make<ColourCurve>();
    colour->SetRed(f.Flat(1.0f));
    colour->SetGreen(f.Line(1.0f, 0.5f));
    colour->SetBlue(f.Flat(0.8f));
    // Alpha runs from 1 to 0 over the life, so the colour, the size and the speed all change with
    // age, and every curve does real work.
    colour->SetAlpha(f.Line(1.0f, 0.0f));
    ParticleFixture::SetObject(c, "ColourOverLife", colour);
    return c;
}

// The draw work of the renderer without the upload.
struct CpuDraw
{
    Vector<DepthEntry> keys;
    Vector<ParticleBatch> batches;
    // Sized for one batch of kParticleBatchQuads quads at four vertices each. Every batch writes
    // into the same storage from its start, so after a draw it holds only the last batch.
    std::vector<ParticleVertex> vertices = std::vector<ParticleVertex>(4 * kParticleBatchQuads);

    void Draw(const ParticleDrawData& data, const Matrix4& view)
    {
        Vector3 right;
        Vector3 up;
        // The camera's right and up axes from the view, which the quads are spread along so they
        // face the camera.
        ParticleQuadBuilder::CameraAxes(view, right, up);
        MakeDepthKeys(data, view, keys);
        // A radix sort of the depth keys, where the reference uses a comparison sort of (depth,
        // index) pairs.
        RadixSortDepthEntries(keys);
        PlanParticleBatches(data.count, true, batches);
        for (const ParticleBatch& batch : batches)
        {
            // Starts at the batch's first sorted entry, so each batch reads its own stretch of the
            // sorted keys.
            uint32_t cursor = batch.first;
            ParticleQuadBuilder::FillSortedQuads(right, up, batch.quads, data, vertices.data(), keys.Data(),
                                                 cursor);
        }
        // Keeps the vertex writes from being dropped as unused.
        benchmark::DoNotOptimize(vertices.data());
    }
};

void BM_Particles(benchmark::State& state)
{
    // Set up before any update, as in the reference.
    InitSinCosTable();
    // range(1) is the quality level 0, 1 or 2. It is set back to 0 at the end so that later runs
    // start at level 0.
    SetParticleQualityLevel(static_cast<int>(state.range(1)));
    const float count = static_cast<float>(state.range(0));
    ParticleFixture f;
    EmitterInstance emitter(MakeEmitter(f, count / kLifeTime));
    ParticleTracker frame;
    emitter.AddSource(&frame);
    // 150 warm-up steps are 2.5 s, longer than the 2 s life, so births and deaths are close to
    // balanced before timing starts.
    for (int i = 0; i < 150; ++i)
        emitter.Update(kStep);
    CpuDraw draw;
    const Matrix4 view;
    uint64_t particles = 0;
    for (auto _ : state)
    {
        emitter.Update(kStep);
        draw.Draw(emitter.GetBuffer().GetDrawData(), view);
        // Adds the live count after each update rather than the asked-for count, so the rate
        // follows the particles actually drawn.
        particles += emitter.GetParticleCount();
    }
    // kIsRate divides by elapsed seconds, and the /1000 turns that into per millisecond: 20000
    // particles over 1000 iterations in 1 s gives 20000.
    state.counters["particles_per_ms"] =
        benchmark::Counter(static_cast<double>(particles) / 1000.0, benchmark::Counter::kIsRate);
    SetParticleQualityLevel(0);
}

// The plain reference: particles as structs, curves evaluated per particle.
struct PlainParticle
{
    // rotationRate stays zero, so rotation stays 0, but the rotation curve is still evaluated for
    // each particle.
    float px, py, pz, vx, vy, vz, base, size, age, ageRate, rotationRate, rotation, r, g, b, a;
    uint32_t colour;
};

void BM_PlainReference(benchmark::State& state)
{
    InitSinCosTable();
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    ParticleFixture f;
    // Rate 0: the configuration is only a source of curves here.
    ParticleEmitterConfiguration* config = MakeEmitter(f, 0.0f);
    std::vector<PlainParticle> particles(count);
    // A fixed seed gives every run the same velocities.
    SeedParticleRandom(7);
    for (uint32_t i = 0; i < count; ++i)
    {
        PlainParticle& p = particles[i];
        p = PlainParticle{};
        p.vx = ParticleRandomFloat(-1.0f, 1.0f);
        p.vy = ParticleRandomFloat(0.0f, 2.0f);
        p.vz = ParticleRandomFloat(-1.0f, 1.0f);
        p.base = 0.8f;
        // Ages spread evenly over [0, 1): with 1000 particles they are 0, 0.001, ..., 0.999, so a
        // steady trickle wraps around each step.
        p.age = static_cast<float>(i) / static_cast<float>(count);
        // 0.5 a second, so age goes from 0 to 1 in kLifeTime seconds.
        p.ageRate = 1.0f / kLifeTime;
        p.r = p.g = p.b = p.a = 1.0f;
    }
    const ColourCurve& colour = *config->GetColourOverLife();
    std::vector<std::pair<float, uint32_t>> order(count);
    std::vector<ParticleVertex> vertices(4 * count);
    // Gravity's change in y velocity over one step: -1/60.
    const float gy = -1.0f * kStep;
    uint64_t done = 0;
    for (auto _ : state)
    {
        for (PlainParticle& p : particles)
        {
            p.age += kStep * p.ageRate;
            if (p.age >= 1.0f)
                p.age -= 1.0f; // respawn in place: the count stays steady
            const float t = p.age;
            p.vy += gy;
            const float speed = config->GetSpeedOverLife()->Evaluate(t) * kStep;
            p.px += p.vx * speed;
            p.py += p.vy * speed;
            p.pz += p.vz * speed;
            p.size = p.base * config->GetSizeOverLife()->Evaluate(t);
            p.rotation += p.rotationRate * config->GetRotationOverLife()->Evaluate(t) * kStep;
            const Colour c = colour.Evaluate(t);
            // Each channel is clamped to [0, 1] before packing.
            p.colour =
                PackColourArgb(Colour{std::clamp(p.r * c.r, 0.0f, 1.0f), std::clamp(p.g * c.g, 0.0f, 1.0f),
                                      std::clamp(p.b * c.b, 0.0f, 1.0f), std::clamp(p.a * c.a, 0.0f, 1.0f)});
        }
        for (uint32_t i = 0; i < count; ++i)
            order[i] = {-particles[i].pz, i};
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (uint32_t j = 0; j < count; ++j)
        {
            const PlainParticle& p = particles[order[j].second];
            // Half the size; (bx, by) is that half-extent turned by the rotation and (vxq, vyq) is
            // the same turned a further quarter turn.
            const float e = p.size * 0.5f;
            float s;
            float co;
            SinCos(p.rotation, s, co);
            const float bx = e * co;
            const float by = e * s;
            const float vxq = -e * s;
            const float vyq = e * co;
            // At rotation 0 with size 1 the corners are (-0.5, 0.5), (0.5, 0.5), (0.5, -0.5) and
            // (-0.5, -0.5): the two vectors added and subtracted.
            const float corners[4][2] = {
                {-bx + vxq, -by + vyq}, {bx + vxq, by + vyq}, {bx - vxq, by - vyq}, {-bx - vxq, -by - vyq}};
            for (int k = 0; k < 4; ++k)
                vertices[4 * j + k] =
                    ParticleVertex{p.px + corners[k][0], p.py + corners[k][1], p.pz, p.colour, 0.0f, 0.0f};
        }
        benchmark::DoNotOptimize(vertices.data());
        // Every particle is updated and drawn on each iteration, so the count adds up in full.
        done += count;
    }
    state.counters["particles_per_ms"] =
        benchmark::Counter(static_cast<double>(done) / 1000.0, benchmark::Counter::kIsRate);
}

} // namespace

// Three counts times three quality levels make nine runs.
BENCHMARK(BM_Particles)->ArgsProduct({{1000, 20000, 100000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
// No quality argument, because the reference never reads the level.
BENCHMARK(BM_PlainReference)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);
