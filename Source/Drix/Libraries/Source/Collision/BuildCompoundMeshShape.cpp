/*
 * Turns a loaded mesh shape into a Bullet compound, and frees such a compound again.
 * BuildCompoundMeshShape walks the shape's descriptors and wraps each valid, non-empty part in its
 * own child shape. DeleteCompoundShape is the matching teardown, since the compound frees none of
 * its children. The mesh shape keeps owning the parts the children read.
 */
#include "Collision/BuildCompoundMeshShape.h"

#include "Collision/CollisionShapeResource.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/Gimpact/btGImpactShape.h>

namespace
{
// True when any mesh of the part has at least one triangle. A DynamicCollisionShape whose indices
// named a missing vertex has none, so it adds no child.
bool HasTriangles(const btTriangleIndexVertexArray& part)
{
    const IndexedMeshArray& meshes = part.getIndexedMeshArray();
    for (int i = 0; i < meshes.size(); ++i)
    {
        if (meshes[i].m_numTriangles > 0)
            return true;
    }
    return false;
}
} // namespace

btCompoundShape* BuildCompoundMeshShape(const RefPtr<ResourceHandle>& shape, bool useBvh)
{
    const MeshShape* mesh = GetHeldMeshShape(shape);
    if (mesh == nullptr)
        return nullptr;
    // false turns off the compound's own dynamic bounding-volume tree over its children.
    btCompoundShape* compound = new btCompoundShape(false);
    btTransform identity;
    identity.setIdentity();
    for (const MeshPartDescriptor& descriptor : mesh->GetDescriptors())
    {
        // A descriptor naming a part index the shape does not have is skipped rather than read out
        // of range.
        if (descriptor.partIndex >= mesh->GetPartCount())
            continue;
        btTriangleIndexVertexArray* part = mesh->GetPart(descriptor.partIndex);
        if (!HasTriangles(*part))
            continue;
        btCollisionShape* child = nullptr;
        if (useBvh)
        {
            child = new btBvhTriangleMeshShape(part, true, true);
            child->setMargin(kMeshShapeMargin);
        }
        else
        {
            btGImpactMeshShape* gimpact = new btGImpactMeshShape(part);
            gimpact->updateBound();
            child = gimpact;
        }
        compound->addChildShape(identity, child);
    }
    return compound;
}

void DeleteCompoundShape(btCompoundShape* compound)
{
    if (compound == nullptr)
        return;
    // Walks from the last child down, so each removal takes the current last entry and the indices
    // still to visit stay valid. A child is deleted only once the compound no longer lists it.
    for (int i = compound->getNumChildShapes() - 1; i >= 0; --i)
    {
        btCollisionShape* child = compound->getChildShape(i);
        compound->removeChildShapeByIndex(i);
        delete child;
    }
    delete compound;
}
