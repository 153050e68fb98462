/*
 * Keeps a scope's scenes by name id. The scene a handle holds is deleted whenever its entry is
 * dropped or the scope is destroyed.
 */
#include "Scene/SceneScope.h"

#include "Scene/SceneResource.h"

SceneScope::~SceneScope()
{
    for (uint32_t i = 0; i < m_scenes.SlotCount(); ++i)
    {
        if (m_scenes.IsUsed(i))
            DeleteHeldResource(*m_scenes.ValueAt(i));
    }
}

RefPtr<ResourceHandle> SceneScope::CreateScene(StringId sceneId, ParameterValueFactory* parameterValues,
                                               ParticleSystemFactory* particleSystems)
{
    OwnerPtr<Scene> scene(new Scene(sceneId, parameterValues, particleSystems));
    RefPtr<ResourceHandle> handle(
        new ResourceHandle(new SceneResource(static_cast<OwnerPtr<Scene>&&>(scene))));
    // The new scene is built before the old one of the same id is dropped, and the map then takes
    // the new handle.
    DropScene(sceneId.GetValue());
    m_scenes.Insert(sceneId.GetValue(), handle);
    return handle;
}

RefPtr<ResourceHandle> SceneScope::Find(uint64_t sceneId) const
{
    const RefPtr<ResourceHandle>* found = m_scenes.Find(sceneId);
    return found != nullptr ? *found : RefPtr<ResourceHandle>();
}

void SceneScope::DropScene(uint64_t sceneId)
{
    if (RefPtr<ResourceHandle>* existing = m_scenes.Find(sceneId))
    {
        // The held scene is deleted before the entry is removed from the map.
        DeleteHeldResource(**existing);
        m_scenes.Remove(sceneId);
    }
}
