/*
 * Holds the single process-wide shape manager and narrows the base resource manager's scopes to
 * shape libraries.
 */
#include "Collision/CollisionShapeManager.h"

namespace
{
CollisionShapeManager* g_collisionShapeManager = nullptr;
} // namespace

CollisionShapeManager* CollisionShapeManager::Create()
{
    // A second Create returns the existing manager.
    if (g_collisionShapeManager == nullptr)
        g_collisionShapeManager = new CollisionShapeManager();
    return g_collisionShapeManager;
}

void CollisionShapeManager::Destroy()
{
    delete g_collisionShapeManager;
    // Reset so that Get returns null afterwards and a later Create makes a fresh manager.
    g_collisionShapeManager = nullptr;
}

CollisionShapeManager* CollisionShapeManager::Get()
{
    return g_collisionShapeManager;
}

CollisionShapeLibrary* CollisionShapeManager::CreateLibrary(uint64_t groupId, uint64_t scopeId)
{
    // The cast holds because NewScope only makes CollisionShapeLibrary objects.
    return static_cast<CollisionShapeLibrary*>(CreateScope(groupId, scopeId));
}

CollisionShapeLibrary* CollisionShapeManager::FindLibrary(uint64_t groupId, uint64_t scopeId) const
{
    return static_cast<CollisionShapeLibrary*>(FindScope(groupId, scopeId));
}

void CollisionShapeManager::FindShape(RefPtr<ResourceHandle>& out, const ResourceGroup* group,
                                      StringId shapeId, StringId scopeId) const
{
    out = Find(group, shapeId.GetValue(), scopeId.GetValue());
}
