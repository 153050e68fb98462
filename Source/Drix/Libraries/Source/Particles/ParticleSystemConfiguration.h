#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Core/Vector.h"
#include "Particles/ParticleConfigurationListener.h"
#include "Particles/ParticleEmitterConfiguration.h"
#include "Reflection/SerialisableObject.h"

// One effect: the list of its emitter configurations and a switch that hides
// it. Running effects listen for emitters added to or removed from the list
// and for the configuration going away.
class ParticleSystemConfiguration : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(ParticleSystemConfiguration)

public:
    explicit ParticleSystemConfiguration(uint64_t id);
    // Tells the Destroyed listeners first, while the list is still there.
    ~ParticleSystemConfiguration() override;

    const Vector<ParticleEmitterConfiguration*>& GetEmitterConfigurations() const
    {
        return m_emitterConfigurations;
    }
    bool IsHidden() const { return m_hidden; }

    void ConnectEmittersAdded(const SharedPtr<ParticleConfigurationListener>& listener);
    void ConnectEmittersRemoved(const SharedPtr<ParticleConfigurationListener>& listener);
    void ConnectDestroyed(const SharedPtr<ParticleConfigurationListener>& listener);
    void DisconnectDestroyed(const SharedPtr<ParticleConfigurationListener>& listener);

    // The list's notifications: inserted entries first .. first + count - 1,
    // and the entries removed.
    void OnEmittersInserted(size_t first, size_t count);
    void OnEmittersRemoved(const Vector<ParticleEmitterConfiguration*>& removed);

private:
    friend void RegisterParticleSystemConfigurationType();

    Vector<ParticleEmitterConfiguration*> m_emitterConfigurations;
    // Content sets it; an effect is shown unless it says otherwise.
    bool m_hidden = false;
    Signal<ParticleConfigurationListener> m_emittersAdded;
    Signal<ParticleConfigurationListener> m_emittersRemoved;
    Signal<ParticleConfigurationListener> m_destroyed;
};

// The keys "ParticleEmitterConfigurations" and "Hidden", once per process.
void RegisterParticleSystemConfigurationType();
