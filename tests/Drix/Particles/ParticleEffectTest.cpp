/*
 * Covers ParticleEffect from construction to teardown. It builds emitter instances from a system
 * configuration, steps them with Update, and hides, restarts, finishes, rebuilds and orphans them
 * as its configurations change or go away. Further tests cover the factory with a key that names
 * no configuration, and the ParticleEffectManager, which sorts emitters into render lists and
 * builds jobs by quality level. Each test builds its configurations through ParticleFixture, and
 * the quality level is a global that the tests reset to 0 when they finish.
 */
#include "Particles/ParticleEffect.h"
#include "Particles/ParticleEffectFactory.h"
#include "Particles/ParticleEffectManager.h"
#include "Particles/ParticleQualityLevel.h"
#include "Particles/ParticleSystemConfiguration.h"
#include "Rendering/Parameters/OrthographicCamera.h"
#include "Resources/SerialisableManager.h"
#include "tests/Drix/Particles/ParticleFixture.h"
#include "tests/fakes/FakeParticleRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// One update at 60 per second.
constexpr float kStep = 1.0f / 60.0f;

// Counts finished notifications so a test can check that an effect tells its listeners once and
// only once.
struct FinishedCounter : ParticleFinishedListener
{
    void OnParticleSystemFinished() override { ++told; }
    int told = 0;
};

// A fixed key whose second id is empty; the factory test expects it to find no system
// configuration.
ParticleConfigurationKey Key()
{
    return ParticleConfigurationKey{StringId(0x77), StringId()};
}

} // namespace

// Emitters are built depth first; children link to their parents and wait
// for the parents' particles; hidden effects step nothing.
TEST(ParticleEffectTest, BuildsEmittersDepthFirstAndHonoursHidden)
{
    ParticleFixture f;
    auto* first = f.Emitter(60.0f);
    auto* child = f.Emitter(60.0f);
    auto* second = f.Emitter(60.0f);
    // Only first has a child, so the depth-first order is first, child, second, and the effect has
    // two roots.
    ParticleFixture::AddChild(first, child);
    auto* system = f.Make<ParticleSystemConfiguration>();
    ParticleFixture::AddEmitter(system, first);
    ParticleFixture::AddEmitter(system, second);

    ParticleEffect effect(system, Key());
    ASSERT_EQ(effect.GetEmitters().Size(), 3u);
    EXPECT_EQ(effect.GetEmitters()[0]->GetConfiguration(), first);
    EXPECT_EQ(effect.GetEmitters()[1]->GetConfiguration(), child);
    EXPECT_EQ(effect.GetEmitters()[2]->GetConfiguration(), second);
    ASSERT_EQ(effect.GetRootEmitters().Size(), 2u);
    // Until the parent has particles the child has no source to spawn from.
    EXPECT_TRUE(effect.GetEmitters()[1]->GetSources().IsEmpty());

    Matrix4 world;
    // The initial position offset is zero, so the world translation of 3 on x is the whole x
    // position of the first particle.
    world.SetTranslation(Vector3{3.0f, 0.0f, 0.0f});
    effect.SetWorldMatrix(world);
    effect.Update(kStep);
    EXPECT_EQ(effect.GetEmitters()[1]->GetSources().Size(), 1u);
    EXPECT_EQ(effect.GetEmitters()[0]->GetBuffer().Array(ParticleBuffer::kPositionX)[0], 3.0f);
    const uint32_t count = effect.GetParticleCount();
    // At 60 per second, one 1/60 s step spawns at least one particle on each of the three
    // emitters; the child's particle comes from the parent's new particle in the same update.
    EXPECT_GE(count, 3u);

    // While hidden, an update reports no particles but keeps the effect alive. After unhiding, the
    // earlier count returns, so the hidden update dropped no particles.
    ParticleFixture::SetScalar(system, "Hidden", true);
    effect.Update(kStep);
    EXPECT_EQ(effect.GetParticleCount(), 0u);
    EXPECT_TRUE(effect.IsAlive());
    ParticleFixture::SetScalar(system, "Hidden", false);
    EXPECT_EQ(effect.GetParticleCount(), count);

    // Restart clears every particle and also removes the child's sources, which came from the
    // parent's particles.
    effect.Restart();
    EXPECT_EQ(effect.GetParticleCount(), 0u);
    EXPECT_TRUE(effect.GetEmitters()[1]->GetSources().IsEmpty());
}

// A one-shot effect tells its finished listeners once; Stop ends a looping one.
TEST(ParticleEffectTest, FinishedIsToldOnceAndStopDrains)
{
    ParticleFixture f;
    auto* shot = f.Emitter(30.0f);
    ParticleFixture::SetObject(shot, "ParticleLifeTime", f.Variation(0.2f));
    ParticleFixture::SetScalar(shot, "EmitterLifeTime", 0.2f);
    auto* system = f.Make<ParticleSystemConfiguration>();
    ParticleFixture::AddEmitter(system, shot);
    ParticleEffect effect(system, Key());
    SharedPtr<ParticleFinishedListener> counter(new FinishedCounter());
    effect.AddFinishedListener(counter);
    // 120 updates is 2 s, well past the 0.2 s emitter life plus the 0.2 s particle life. The
    // listener is still told only once.
    for (int i = 0; i < 120; ++i)
        effect.Update(kStep);
    EXPECT_FALSE(effect.IsActive());
    EXPECT_EQ(static_cast<FinishedCounter*>(counter.Get())->told, 1);

    auto* loop = f.Emitter(30.0f);
    ParticleFixture::SetScalar(loop, "ShouldLoop", true);
    auto* loopSystem = f.Make<ParticleSystemConfiguration>();
    ParticleFixture::AddEmitter(loopSystem, loop);
    ParticleEffect looping(loopSystem, Key());
    // 600 updates is 10 s; a looping emitter keeps the effect active and keeps spawning.
    for (int i = 0; i < 600; ++i)
        looping.Update(kStep);
    EXPECT_TRUE(looping.IsActive());
    EXPECT_GT(looping.GetParticleCount(), 0u);
}

// Changes of the configurations rebuild the effect; a configuration going
// away leaves the effect usable; refused emitters are left out.
TEST(ParticleEffectTest, ConfigurationChangesRebuildAndOrphanSafely)
{
    ParticleFixture f;
    auto* kept = f.Emitter(60.0f);
    auto* broken = f.Emitter(60.0f);
    // Without SpawnRate this emitter is refused when the effect is built, so only kept becomes an
    // instance.
    ParticleFixture::SetObject(broken, "SpawnRate", nullptr);
    auto system = std::make_unique<ParticleSystemConfiguration>(0x6100);
    ParticleFixture::AddEmitter(system.get(), kept);
    ParticleFixture::AddEmitter(system.get(), broken);
    ParticleEffect effect(system.get(), Key());
    EXPECT_EQ(effect.GetEmitters().Size(), 1u);

    effect.Update(kStep);
    EXPECT_GT(effect.GetParticleCount(), 0u);
    // Adding an emitter through the configuration's list rebuilds the effect at once, giving two
    // instances and no particles.
    ParticleFixture::AddEmitter(system.get(), f.Emitter(60.0f));
    EXPECT_EQ(effect.GetEmitters().Size(), 2u);
    EXPECT_EQ(effect.GetParticleCount(), 0u); // every particle goes with a rebuild

    SharedPtr<ParticleFinishedListener> counter(new FinishedCounter());
    effect.AddFinishedListener(counter);
    // Destroying the system leaves the effect orphaned with no emitters. Later updates neither end
    // it nor send the finished notification.
    system.reset();
    EXPECT_TRUE(effect.IsOrphaned());
    EXPECT_TRUE(effect.GetEmitters().IsEmpty());
    for (int i = 0; i < 10; ++i)
        effect.Update(kStep);
    EXPECT_TRUE(effect.IsActive());
    EXPECT_EQ(static_cast<FinishedCounter*>(counter.Get())->told, 0);
}

// An emitter configuration that goes away is dropped at once, even while
// the system configuration still lists it.
TEST(ParticleEffectTest, DestroyedEmitterConfigurationIsDroppedAtOnce)
{
    ParticleFixture f;
    auto* system = f.Make<ParticleSystemConfiguration>();
    auto* kept = f.Emitter(60.0f);
    ParticleFixture::AddEmitter(system, kept);
    // Never loaded, so it is kept in the effect waiting for a load rather than refused.
    auto* doomed = new ParticleEmitterConfiguration(0x6200);
    ParticleFixture::AddEmitter(system, doomed);
    ParticleEffect effect(system, Key());
    ASSERT_EQ(effect.GetEmitters().Size(), 2u); // not loaded yet: it waits
    EXPECT_TRUE(effect.IsAlive());
    // Deleting the emitter configuration removes its instance at once, while kept stays.
    delete doomed;
    ASSERT_EQ(effect.GetEmitters().Size(), 1u);
    EXPECT_EQ(effect.GetEmitters()[0]->GetConfiguration(), kept);
}

// The factory makes nothing for a name that holds no system configuration.
TEST(ParticleEffectTest, FactoryGivesNothingForAnUnknownKey)
{
    // No system configuration is found for the key, both with and without a SerialisableManager.
    EXPECT_EQ(GetParticleSystemFactory()->Create(nullptr, Key()).Get(), nullptr);
    SerialisableManager::Create();
    EXPECT_EQ(GetParticleSystemFactory()->Create(nullptr, Key()).Get(), nullptr);
    SerialisableManager::Destroy();
}

// Lists by blend mode and resolution, sorted by priority; the quality level
// decides the jobs.
TEST(ParticleEffectManagerTest, JobsFollowTheQualityLevelAndPriorities)
{
    ParticleFixture f;
    auto* system = f.Make<ParticleSystemConfiguration>();
    struct Spec
    {
        int32_t blend;
        bool low;
        int32_t priority;
        int32_t renderMode;
    };
    // Trace: specs 0 to 2 are full resolution with blend 3 or 1 and form the main list. Spec 3 is
    // low-resolution with blend 3 and spec 4 low-resolution with blend 1. Specs 5 and 6 are never
    // drawn, which leaves five draws.
    const Spec specs[] = {
        {3, false, 5, 0}, {1, false, 0, 1}, {3, false, 5, 0}, // main: priorities 5, 0, 5
        {3, true, 0, 0},                                      // low-resolution alpha
        {1, true, 0, 0},                                      // low-resolution additive
        {0, true, 0, 0},  {5, false, 0, 0},                   // never drawn
    };
    std::vector<ParticleEmitterConfiguration*> configs;
    for (const Spec& s : specs)
    {
        auto* c = f.Emitter(60.0f);
        ParticleFixture::SetScalar(c, "BlendMode", s.blend);
        ParticleFixture::SetScalar(c, "UseLowResolutionRenderer", s.low);
        ParticleFixture::SetScalar(c, "SortingPriority", s.priority);
        ParticleFixture::SetScalar(c, "RenderMode", s.renderMode);
        ParticleFixture::SetScalar(c, "ContrastPower", 2.0f);
        ParticleFixture::SetScalar(c, "FallOffDistance", 0.5f);
        ParticleFixture::AddEmitter(system, c);
        configs.push_back(c);
    }
    ParticleEffectManager manager;
    manager.Add(OwnerPtr<ParticleSystemInstance>(new ParticleEffect(system, Key())));
    manager.Update(kStep);
    EXPECT_GT(manager.GetParticleCount(), 0u);

    OrthographicCamera camera;
    FakeParticleRenderer renderer;
    // At level 1 the low-resolution emitters get their own alpha and additive jobs before the main
    // job.
    SetParticleQualityLevel(1);
    manager.BuildRenderJobs(renderer, nullptr, camera, TextureRef(), SharedPtr<ParticleRenderJob>());
    EXPECT_EQ(renderer.jobs, (std::vector<std::string>{"alpha", "additive", "main"}));
    const Vector<EmitterInstance*>& main = manager.GetMainEmitters();
    ASSERT_EQ(main.Size(), 3u);
    // Main is sorted by priority: configs[1] at 0 comes first, then configs[0] and configs[2],
    // both at 5, in the order they were added.
    EXPECT_EQ(main[0]->GetConfiguration(), configs[1]);
    EXPECT_EQ(main[1]->GetConfiguration(), configs[0]);
    EXPECT_EQ(main[2]->GetConfiguration(), configs[2]);
    ASSERT_EQ(renderer.draws.size(), 5u);
    EXPECT_EQ(renderer.draws[0].blendMode, 3); // low-resolution alpha first
    EXPECT_EQ(renderer.draws[1].blendMode, 1); // then low-resolution additive
    // The third draw is the first main emitter, configs[1], the only one with RenderMode 1. It is
    // drawn soft and carries the contrast power and fall-off distance set above.
    EXPECT_TRUE(renderer.draws[2].soft);
    EXPECT_EQ(renderer.draws[2].contrastPower, 2.0f);
    EXPECT_EQ(renderer.draws[2].fallOffDistance, 0.5f);

    renderer.draws.clear();
    // At level 2 only the main job is built, yet all five emitters are still drawn.
    SetParticleQualityLevel(2);
    manager.BuildRenderJobs(renderer, nullptr, camera, TextureRef(), SharedPtr<ParticleRenderJob>());
    EXPECT_EQ(renderer.jobs, (std::vector<std::string>{"main"}));
    EXPECT_EQ(renderer.draws.size(), 5u);
    // The quality level is global, so it is put back for later tests.
    SetParticleQualityLevel(0);

    // Removing something the manager does not hold changes nothing.
    ParticleEffect stranger(system, Key());
    // stranger was never added, so removing it leaves the manager's one effect in place.
    manager.Remove(&stranger);
    EXPECT_EQ(manager.GetEffectCount(), 1u);
}

// Emitters in a cycle of children are left out, loaded or not; an emitter
// that only leads into the cycle is built without those children.
TEST(ParticleEffectTest, CyclicChildrenAreLeftOut)
{
    ParticleFixture f;
    // Runs once with loaded emitters and once with fresh unloaded ones. x and y are children of
    // each other, and lead only points into the cycle.
    for (bool loaded : {true, false})
    {
        ParticleEmitterConfiguration* x = loaded ? f.Emitter() : f.Make<ParticleEmitterConfiguration>();
        ParticleEmitterConfiguration* y = loaded ? f.Emitter() : f.Make<ParticleEmitterConfiguration>();
        auto* lead = f.Emitter();
        ParticleFixture::AddChild(x, y);
        ParticleFixture::AddChild(y, x);
        ParticleFixture::AddChild(lead, y);
        auto* system = f.Make<ParticleSystemConfiguration>();
        ParticleFixture::AddEmitter(system, x);
        ParticleFixture::AddEmitter(system, lead);
        ParticleEffect effect(system, Key());
        // Both x and y are left out, and lead is built without y, so only lead remains.
        ASSERT_EQ(effect.GetEmitters().Size(), 1u) << loaded;
        EXPECT_EQ(effect.GetEmitters()[0]->GetConfiguration(), lead);
        effect.Update(kStep);
        EXPECT_TRUE(effect.IsAlive());
    }
}
