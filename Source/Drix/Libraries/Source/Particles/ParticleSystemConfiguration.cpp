/*
 * Implements the effect configuration's listener signals and registers its reflection keys. The
 * reflected emitter list is an ObjectArrayProperty whose insert and remove callbacks, set up once
 * in RegisterParticleSystemConfigurationType, forward to OnEmittersInserted and OnEmittersRemoved.
 * Those in turn emit to the listeners connected for added and removed emitters. The destructor
 * emits the destroyed signal, and each emit goes through EmitOverCopy.
 */
#include "Particles/ParticleSystemConfiguration.h"

#include "Core/StringId.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(ParticleSystemConfiguration, SerialisableObject, "ParticleSystemConfiguration")

ParticleSystemConfiguration::ParticleSystemConfiguration(uint64_t id) : SerialisableObject(id) {}

ParticleSystemConfiguration::~ParticleSystemConfiguration()
{
    // Runs in the destructor body, so the members, m_emitterConfigurations among them, still exist
    // while the destroyed listeners are told.
    m_destroyed.EmitOverCopy(&ParticleConfigurationListener::OnConfigurationDestroyed);
}

void ParticleSystemConfiguration::ConnectEmittersAdded(
    const SharedPtr<ParticleConfigurationListener>& listener)
{
    m_emittersAdded.Connect(listener);
}

void ParticleSystemConfiguration::ConnectEmittersRemoved(
    const SharedPtr<ParticleConfigurationListener>& listener)
{
    m_emittersRemoved.Connect(listener);
}

void ParticleSystemConfiguration::ConnectDestroyed(const SharedPtr<ParticleConfigurationListener>& listener)
{
    m_destroyed.Connect(listener);
}

void ParticleSystemConfiguration::DisconnectDestroyed(
    const SharedPtr<ParticleConfigurationListener>& listener)
{
    m_destroyed.Disconnect(listener);
}

void ParticleSystemConfiguration::OnEmittersInserted(size_t first, size_t count)
{
    Vector<ParticleEmitterConfiguration*> added;
    // The bound on Size() clips a range that runs past the list: first 2 and count 5 on a list of
    // 4 collect entries 2 and 3 only. If first is past the end, added stays empty and the
    // listeners are still told.
    for (size_t i = first; i < first + count && i < m_emitterConfigurations.Size(); ++i)
        added.PushBack(m_emitterConfigurations[i]);
    m_emittersAdded.EmitOverCopy(&ParticleConfigurationListener::OnEmittersAdded, added);
}

void ParticleSystemConfiguration::OnEmittersRemoved(const Vector<ParticleEmitterConfiguration*>& removed)
{
    m_emittersRemoved.EmitOverCopy(&ParticleConfigurationListener::OnEmittersRemoved, removed);
}

void RegisterParticleSystemConfigurationType()
{
    // A function-local flag turns every later call into a no-op, so the properties are added to
    // the type only once.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    using C = ParticleSystemConfiguration;
    ArrayCallbacks<C, ParticleEmitterConfiguration*> callbacks;
    callbacks.onInserted = [](C* configuration, size_t first, size_t count)
    { configuration->OnEmittersInserted(first, count); };
    // Drains the removed iterator into a Vector, keeping removal order, because OnEmittersRemoved
    // takes a Vector.
    callbacks.onRemoved = [](C* configuration, Iterator<ParticleEmitterConfiguration*>& removed)
    {
        Vector<ParticleEmitterConfiguration*> list;
        for (; !removed.AtEnd(); removed.Next())
            list.PushBack(removed.Current());
        configuration->OnEmittersRemoved(list);
    };
    TypeDescriptor* type = C::StaticType();
    // The property works directly on m_emitterConfigurations, reachable here through the friend
    // declaration, and calls the callbacks after each change to it.
    type->AddProperty(new ObjectArrayProperty<C, ParticleEmitterConfiguration>(
        MakeStringId("ParticleEmitterConfigurations").GetValue(), &C::m_emitterConfigurations, callbacks));
    type->AddProperty(MakeFieldProperty<&C::m_hidden>(MakeStringId("Hidden").GetValue()));
}
