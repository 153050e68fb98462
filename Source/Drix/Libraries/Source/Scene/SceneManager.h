#pragma once

#include "Content/SceneLoadTarget.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceManager.h"
#include "Scene/SceneScope.h"

class ResourceGroup;

// Scenes as resources: resource group, then scope, then scene name. The one
// instance is made by Create at start-up and is the content loader's target
// for scene records.
class SceneManager final : public ResourceManager, public SceneLoadTarget
{
public:
    // Makes the process-wide manager; the node properties animations address
    // are registered on first use of the node types.
    static SceneManager* Create();
    static void Destroy();
    // The manager, or null outside Create and Destroy.
    static SceneManager* Get();

    SceneManager() = default;

    // The scope of the group, made when missing.
    SceneScope* GetScope(uint64_t groupId, StringId scopeId);
    // The scene named in scope s of group g, else in scope 0 of g, else the
    // same through g's parents; a result that is not loaded is passed over
    // while the search goes on. Empty when nothing is found.
    RefPtr<ResourceHandle> FindScene(const ResourceGroup* group, StringId sceneId, StringId scopeId) const;

    // SceneLoadTarget
    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId) override;
    // A scene whose payload is malformed is discarded with the links it noted,
    // and the load fails.
    bool CreateScene(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                     ParameterValueFactory* parameterValues, ParticleSystemFactory* particleSystems,
                     ByteReader& data, ResourceLinkContext& links) override;

protected:
    ResourceScope* NewScope() override { return new SceneScope(); }
};
