#pragma once

#include "Content/NullResourceManager.h"
#include "Content/SceneLoadTarget.h"

// Stands in for the scene subsystem's scene manager: keeps each scene's data
// bytes without parsing them, so a scene notes no links.
class NullSceneManager final : public NullResourceManager, public SceneLoadTarget
{
public:
    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId) override { GetOrCreateScope(groupId, scopeId); }
    bool CreateScene(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                     ParameterValueFactory* parameterValues, ParticleSystemFactory* particleSystems,
                     ByteReader& data, ResourceLinkContext& links) override;
};
