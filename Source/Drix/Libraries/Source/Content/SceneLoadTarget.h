#pragma once

#include "Content/ResourceLinkContext.h"
#include "Core/ByteReader.h"

#include <cstdint>

class ParticleSystemFactory;
class ResourceManager;
class ParameterValueFactory;

// What the scene loader needs of the scene manager; the Scene library's
// SceneManager implements it (NullSceneManager serves the content library's
// own tests).
class SceneLoadTarget
{
public:
    virtual ~SceneLoadTarget() = default;

    virtual ResourceManager& GetManager() = 0;

    // Gets or creates the scene scope of the group and scope id.
    virtual void CreateScope(uint64_t groupId, uint64_t scopeId) = 0;

    // Creates a scene under the name with the two factories and lets it parse
    // its data, appending a link for every texture, geometry and material it
    // names. The data stays alive until the next entry has been read. False
    // when the data does not hold a scene.
    virtual bool CreateScene(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                             ParameterValueFactory* parameterValues, ParticleSystemFactory* particleSystems,
                             ByteReader& data, ResourceLinkContext& links) = 0;
};
