/*
 * Exercises three parts of the configuration code: creating every particle type by name through
 * the ClassRegistry, the notifications a system configuration sends its listeners, and the checks
 * that mark an emitter configuration unusable. Configurations are changed through reflected
 * property descriptors, the path content loading takes, so the notifications come from that path
 * and not from direct setters. Recorder copies every notification into plain std::vectors, so the
 * checks can still run after the system that sent them has been destroyed.
 */
#include "Core/SharedPtr.h"
#include "Particles/ParticleSystemConfiguration.h"
#include "Reflection/ClassRegistry.h"
#include "tests/Drix/Particles/ParticleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Copies each list it is handed, because the Vector it receives belongs to the sender. The added
// and removed entries can then be compared by value once the sender is gone.
struct Recorder : ParticleConfigurationListener
{
    void OnConfigurationDestroyed() override { ++destroyed; }
    void OnEmittersAdded(const Vector<ParticleEmitterConfiguration*>& list) override
    {
        added.emplace_back(list.begin(), list.end());
    }
    void OnEmittersRemoved(const Vector<ParticleEmitterConfiguration*>& list) override
    {
        removed.emplace_back(list.begin(), list.end());
    }
    // Counts OnConfigurationDestroyed calls; the listener test expects exactly one per listener.
    int destroyed = 0;
    std::vector<std::vector<ParticleEmitterConfiguration*>> added;
    std::vector<std::vector<ParticleEmitterConfiguration*>> removed;
};

} // namespace

// Eight creators filed under their type names make objects with their defaults.
TEST(ParticleConfigurationTest, RegistrationMakesEveryTypeByName)
{
    // The registry must exist before RegisterParticleTypes files the creators into it, and it is
    // destroyed at the end of the test so no registry outlives it.
    ClassRegistry::Create();
    RegisterParticleTypes();
    const char* names[] = {"BezierCurve",
                           "ColourCurve",
                           "VariationCurve",
                           "Vector3VariationCurve",
                           "Colour4VariationCurve",
                           "DirectionVariationCurve",
                           "ParticleEmitterConfiguration",
                           "ParticleSystemConfiguration"};
    for (const char* name : names)
    {
        // Creators are found by the StringId value of the type name. The ASSERT stops the test at
        // the first name that has no creator, before the null pointer would be dereferenced.
        const ObjectCreator* creator = ClassRegistry::Get()->Find(MakeStringId(name).GetValue());
        ASSERT_NE(creator, nullptr) << name;
        OwnerPtr<SerialisableObject> object = creator->Create(0x5100 + std::string(name).size());
        EXPECT_STREQ(object->GetType()->GetName(), name);
    }
    // A fresh object, never loaded, so the getters below report the values it is built with.
    OwnerPtr<SerialisableObject> object =
        ClassRegistry::Get()->Find(MakeStringId("ParticleEmitterConfiguration").GetValue())->Create(0x5200);
    auto* emitter = static_cast<ParticleEmitterConfiguration*>(object.Get());
    EXPECT_EQ(emitter->GetBlendMode(), 1);
    EXPECT_EQ(emitter->GetRenderMode(), 0);
    EXPECT_FALSE(emitter->GetShouldLoop());
    EXPECT_EQ(emitter->GetEmitterLifeTime(), 1.0f);
    EXPECT_TRUE(emitter->GetUseLowResolutionRenderer());
    EXPECT_EQ(emitter->GetSortingPriority(), 0u);
    // Nothing has been set or loaded, so the configuration reports itself unloaded and names
    // ColourOverLife as the first curve it lacks.
    EXPECT_TRUE(emitter->IsUnloaded());
    EXPECT_STREQ(emitter->FindMissingCurve(), "ColourOverLife");
    ClassRegistry::Destroy();
}

// Inserting into the list tells every listener of exactly the new entries;
// removing tells of the removed ones; destruction tells Destroyed listeners.
TEST(ParticleConfigurationTest, ListChangesAndDestructionReachTheListeners)
{
    ParticleFixture f;
    auto* a = f.Emitter();
    auto* b = f.Emitter();
    auto* c = f.Emitter();
    // Owned by a unique_ptr so that reset() below destroys the system partway through the test,
    // which is what sends the Destroyed notification.
    auto system = std::make_unique<ParticleSystemConfiguration>(0x5300);
    // Both listeners are held through the base type and connected to all three signals, so each
    // should record the same history.
    SharedPtr<ParticleConfigurationListener> first(new Recorder());
    SharedPtr<ParticleConfigurationListener> second(new Recorder());
    for (const auto& listener : {first, second})
    {
        system->ConnectEmittersAdded(listener);
        system->ConnectEmittersRemoved(listener);
        system->ConnectDestroyed(listener);
    }
    // The emitter list is reached through its reflected array descriptor, as content does, so
    // every change below goes through the descriptor.
    auto* list = static_cast<ArrayPropertyDescriptor*>(
        system->GetType()->FindProperty(MakeStringId("ParticleEmitterConfigurations").GetValue()));
    ReflectedObject* objects[] = {a, b, c};
    // Trace: PushBack(a) records added[0] = {a}; InsertAt(1, b) records added[1] = {b}, only the
    // new entry and not the whole list of a and b; EraseRange(0, 1) removes a and records
    // removed[0] = {a}. The c entry in objects is never inserted.
    list->PushBack(system.get(), &objects[0]);
    list->InsertAt(system.get(), 1, &objects[1]);
    list->EraseRange(system.get(), 0, 1);
    system.reset();
    for (const auto& listener : {first, second})
    {
        // The SharedPtr holds the base listener type, so it is cast back to Recorder to read what
        // it recorded.
        const Recorder& r = static_cast<const Recorder&>(*listener.Get());
        ASSERT_EQ(r.added.size(), 2u);
        EXPECT_EQ(r.added[1], (std::vector<ParticleEmitterConfiguration*>{b}));
        ASSERT_EQ(r.removed.size(), 1u);
        EXPECT_EQ(r.removed[0], (std::vector<ParticleEmitterConfiguration*>{a}));
        EXPECT_EQ(r.destroyed, 1);
    }
}

// What makes an emitter configuration unusable, and what contentc refuses.
TEST(ParticleConfigurationTest, IncompleteCyclicAndMismatchedEmittersAreFound)
{
    ParticleFixture f;
    auto* complete = f.Emitter();
    // The fixture sets every curve, so a fixture emitter passes both checks.
    EXPECT_TRUE(complete->IsRunnable());
    EXPECT_EQ(complete->FindIntervalMismatch(), nullptr);

    auto* noSpread = f.Emitter();
    ParticleFixture::SetObject(noSpread, "InitialDirectionSpreadAngle", nullptr);
    EXPECT_STREQ(noSpread->FindMissingCurve(), "InitialDirectionSpreadAngle");

    auto* halfVariation = f.Emitter();
    // A variation whose value curve is set but whose spread curve is null still counts as missing,
    // and that alone makes the emitter not runnable.
    ParticleFixture::SetObject(halfVariation, "InitialSize", f.Variation(f.Flat(1.0f), nullptr));
    EXPECT_STREQ(halfVariation->FindMissingCurve(), "InitialSize");
    EXPECT_FALSE(halfVariation->IsRunnable());

    auto* coarse = f.Emitter();
    BezierCurve* slow = f.Flat(2.0f);
    // A sample interval of 0.1 on a curve sampled over a particle's life does not match the
    // emitter, and FindIntervalMismatch names the key that holds it.
    slow->SetSampleInterval(0.1f);
    ParticleFixture::SetObject(coarse, "SizeOverLife", slow);
    EXPECT_STREQ(coarse->FindIntervalMismatch(), "SizeOverLife");
    // SpawnRate is sampled by time, so its interval is free.
    auto* freeRate = f.Emitter();
    BezierCurve* rate = f.Flat(5.0f);
    rate->SetSampleInterval(0.1f);
    ParticleFixture::SetObject(freeRate, "SpawnRate", f.Variation(rate, f.Flat(0.0f)));
    EXPECT_EQ(freeRate->FindIntervalMismatch(), nullptr);

    // The chain x to y to z has no cycle. Adding z to x closes it, so both x and z report being in
    // a cycle and x is no longer runnable.
    auto* x = f.Emitter();
    auto* y = f.Emitter();
    auto* z = f.Emitter();
    ParticleFixture::AddChild(x, y);
    ParticleFixture::AddChild(y, z);
    EXPECT_FALSE(x->IsInChildrenCycle());
    ParticleFixture::AddChild(z, x);
    EXPECT_TRUE(x->IsInChildrenCycle());
    EXPECT_TRUE(z->IsInChildrenCycle());
    EXPECT_FALSE(x->IsRunnable());
}
