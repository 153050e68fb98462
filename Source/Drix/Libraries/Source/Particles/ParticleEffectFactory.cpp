/*
 * Creates particle effects for the content layer. Create looks up the object named by the key in
 * the resource group, and only a loaded ParticleSystemConfiguration yields an effect, which the
 * caller then owns. GetParticleSystemFactory returns one function-local factory.
 */
#include "Particles/ParticleEffectFactory.h"

#include "Particles/ParticleEffect.h"
#include "Resources/SerialisableManager.h"

OwnerPtr<ParticleSystemInstance> ParticleEffectFactory::Create(const ResourceGroup* group,
                                                               const ParticleConfigurationKey& key)
{
    const SerialisableManager* manager = SerialisableManager::Get();
    // With no serialisable manager, Create returns an empty pointer.
    if (manager == nullptr)
        return OwnerPtr<ParticleSystemInstance>();
    const RefPtr<ResourceHandle> handle =
        manager->GetObject(group, key.name.GetValue(), key.scope.GetValue());
    // ReflectedCast gives null for any object that is not a system configuration.
    auto* configuration = ReflectedCast<ParticleSystemConfiguration>(GetHeldObject(handle.Get()));
    if (configuration == nullptr)
        return OwnerPtr<ParticleSystemInstance>();
    return OwnerPtr<ParticleSystemInstance>(new ParticleEffect(configuration, key));
}

ParticleSystemFactory* GetParticleSystemFactory()
{
    static ParticleEffectFactory s_factory;
    return &s_factory;
}
