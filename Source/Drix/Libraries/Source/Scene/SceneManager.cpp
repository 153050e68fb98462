/*
 * Runs the process-wide scene manager: a single instance made on demand, scopes made when first
 * asked for, a search for scenes by name up the group's parent chain, and scene creation from a
 * payload. CreateScene records how many resource links were queued before loading, so that a
 * failed load can withdraw exactly the links its discarded nodes added.
 */
#include "Scene/SceneManager.h"

#include "Resources/ResourceGroup.h"
#include "Scene/SceneNodeProperties.h"
#include "Scene/SceneResource.h"

namespace
{
SceneManager* g_sceneManager = nullptr;

void TruncateLinks(Vector<ResourceLink>* links, size_t size)
{
    while (links != nullptr && links->Size() > size)
        links->PopBack();
}

size_t LinkCount(const Vector<ResourceLink>* links)
{
    return links != nullptr ? links->Size() : 0;
}
} // namespace

SceneManager* SceneManager::Create()
{
    RegisterSceneNodeProperties();
    // Repeated calls return the existing instance, and the property registration above guards
    // itself against running twice.
    if (g_sceneManager == nullptr)
        g_sceneManager = new SceneManager();
    return g_sceneManager;
}

void SceneManager::Destroy()
{
    delete g_sceneManager;
    g_sceneManager = nullptr;
}

SceneManager* SceneManager::Get()
{
    return g_sceneManager;
}

SceneScope* SceneManager::GetScope(uint64_t groupId, StringId scopeId)
{
    CreateScope(groupId, scopeId.GetValue());
    // The cast holds because NewScope makes every scope of this manager a SceneScope.
    return static_cast<SceneScope*>(FindScope(groupId, scopeId.GetValue()));
}

void SceneManager::CreateScope(uint64_t groupId, uint64_t scopeId)
{
    if (!Contains(groupId, scopeId))
        ResourceManager::CreateScope(groupId, scopeId);
}

RefPtr<ResourceHandle> SceneManager::FindScene(const ResourceGroup* group, StringId sceneId,
                                               StringId scopeId) const
{
    RefPtr<ResourceHandle> found;
    for (; group != nullptr; group = group->GetParent())
    {
        // For group G with parent P and scope s, the order searched is (G, s), (G, 0), (P, s), (P,
        // 0).
        for (const uint64_t scope : {scopeId.GetValue(), uint64_t{0}})
        {
            const ResourceScope* scenes = FindScope(group->GetId(), scope);
            if (scenes == nullptr)
                continue;
            RefPtr<ResourceHandle> candidate = scenes->Find(sceneId.GetValue());
            if (!candidate)
                continue;
            // An unloaded handle is kept but the search goes on; if no loaded one turns up, the
            // last unloaded one met is returned.
            found = candidate;
            if (found->IsValid())
                return found;
        }
    }
    return found;
}

bool SceneManager::CreateScene(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                               ParameterValueFactory* parameterValues, ParticleSystemFactory* particleSystems,
                               ByteReader& data, ResourceLinkContext& links)
{
    SceneScope* scope = GetScope(groupId, StringId(scopeId));
    // The counts are taken before loading. A null list counts as zero and is left untouched by the
    // truncation.
    const size_t textures = LinkCount(links.textureLinks);
    const size_t geometries = LinkCount(links.geometryLinks);
    const size_t materials = LinkCount(links.materialLinks);
    RefPtr<ResourceHandle> handle = scope->CreateScene(StringId(nameId), parameterValues, particleSystems);
    if (GetHeldScene(handle)->Load(data, links))
        return true;
    // The links point into the discarded nodes.
    TruncateLinks(links.textureLinks, textures);
    TruncateLinks(links.geometryLinks, geometries);
    TruncateLinks(links.materialLinks, materials);
    scope->DropScene(nameId);
    return false;
}
