#pragma once

#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"

class btCompoundShape;

// The collision margin of the BVH triangle-mesh children.
constexpr float kMeshShapeMargin = 5.0f;

// A new Bullet compound shape with one child per part the shape's descriptors
// name, each at the identity transform: a BVH triangle mesh (quantized, built
// at once, margin kMeshShapeMargin) when useBvh is set, else a GImpact mesh
// with its bounds brought up to date. Parts without triangles are left out.
// The caller owns the compound and its children (DeleteCompoundShape). Null
// when the reference holds no loaded shape.
btCompoundShape* BuildCompoundMeshShape(const RefPtr<ResourceHandle>& shape, bool useBvh);

// Deletes every child of the compound, then the compound.
void DeleteCompoundShape(btCompoundShape* compound);
