#pragma once

#include "Core/HashMap.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceScope.h"

class ParameterValueFactory;
class ParticleSystemFactory;

// The scenes of one scope of one resource group, by name. The scope owns
// them: destroying it deletes every scene and empties its handle, so a handle
// held elsewhere then reports the scene as unloaded.
class SceneScope final : public ResourceScope
{
public:
    SceneScope() = default;
    ~SceneScope() override;

    // A new empty scene under the id; one of the same id is deleted first.
    RefPtr<ResourceHandle> CreateScene(StringId sceneId, ParameterValueFactory* parameterValues,
                                       ParticleSystemFactory* particleSystems);
    RefPtr<ResourceHandle> Find(uint64_t sceneId) const override;
    // Deletes the scene of the id and forgets it.
    void DropScene(uint64_t sceneId);

private:
    HashMap<uint64_t, RefPtr<ResourceHandle>> m_scenes;
};
