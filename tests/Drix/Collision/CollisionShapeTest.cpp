/*
 * Tests cover how collision shapes are built, found and turned into Bullet shapes. A library
 * copies vertex and index lists into a mesh shape. The manager finds shapes through a resource
 * group, its parents and a scope. BuildCompoundMeshShape wraps each part of a shape in a Bullet
 * compound. Results are read through GetHeldMeshShape, which the tests expect to return null once
 * a shape's group is unloaded or its id is re-created.
 */
#include <gtest/gtest.h>

#include "Collision/BuildCompoundMeshShape.h"
#include "Collision/CollisionShapeManager.h"
#include "Collision/CollisionShapeResource.h"
#include "Collision/DynamicCollisionShape.h"
#include "Resources/ResourceGroup.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace
{
// Two triangles' worth of corners: a unit quad at y = 0 and one at y = 1.
Vector<Vector3> SixVertices()
{
    Vector<Vector3> vertices;
    for (float y : {0.0f, 1.0f})
        for (const Vector3& v : {Vector3{0, y, 0}, Vector3{1, y, 0}, Vector3{0, y, 1}})
            vertices.PushBack(v);
    return vertices;
}

// Lets index lists be written inline as brace lists while the shape calls receive the engine's
// Vector type.
Vector<uint32_t> Indices(std::initializer_list<uint32_t> values)
{
    Vector<uint32_t> indices;
    for (uint32_t value : values)
        indices.PushBack(value);
    return indices;
}

int TriangleCount(const MeshShape& shape)
{
    // Reads the triangle count of the first indexed mesh in part 0. GetPart(0) is not checked
    // here, so callers must pass a shape that has at least one part.
    return shape.GetPart(0)->getIndexedMeshArray()[0].m_numTriangles;
}
} // namespace

TEST(CollisionShapeManager, FindsThroughScopeZeroAndParentGroups)
{
    CollisionShapeManager manager;
    OwnerPtr<ResourceGroup> parent = ResourceGroup::CreateRoot(1);
    ResourceGroup* child = parent->CreateChild(2);
    const StringId name("TileToppingCollisionShape");
    RefPtr<ResourceHandle> created;
    // The library is created with 1 as its first argument, the same number given to the root
    // group, so the parent owns the shape.
    manager.CreateLibrary(1, 0)->CreateShape(created, name, SixVertices(), Indices({0, 1, 2}));

    // The four cases search from the parent and from the child, with an empty scope, the shape's
    // own name as scope, and an unrelated scope. The test expects every one of them to reach the
    // one created shape.
    struct Case
    {
        const ResourceGroup* group;
        StringId scope;
    } cases[] = {{parent.Get(), StringId()}, {parent.Get(), name}, {child, name}, {child, StringId("Other")}};
    for (const Case& c : cases)
    {
        RefPtr<ResourceHandle> found;
        manager.FindShape(found, c.group, name, c.scope);
        EXPECT_EQ(found.Get(), created.Get());
    }
    RefPtr<ResourceHandle> missing;
    manager.FindShape(missing, child, StringId("NoSuchShape"), name);
    EXPECT_FALSE(missing);

    // Unloading the group deletes its shapes; a held reference reports unloaded.
    manager.OnGroupUnloaded(1);
    EXPECT_EQ(GetHeldMeshShape(created), nullptr);
    // After group 1 is unloaded, even the child's search with an empty scope is expected to come
    // back empty.
    manager.FindShape(missing, child, name, StringId());
    EXPECT_FALSE(missing);
}

TEST(CollisionShapeLibrary, KeepsItsOwnCopyAsOnePart)
{
    CollisionShapeLibrary library;
    Vector<Vector3> vertices = SixVertices();
    // Twelve indices make 12 / 3 = 4 triangles: one on each quad and two joining them.
    Vector<uint32_t> indices = Indices({0, 1, 2, 3, 4, 5, 0, 1, 4, 1, 4, 5});
    RefPtr<ResourceHandle> shape;
    library.CreateShape(shape, StringId("Six"), vertices, indices);
    // Clearing the caller's arrays after creation shows the library kept its own copies, because
    // the mesh must still report 4 triangles.
    vertices.Clear();
    indices.Clear();

    const MeshShape* mesh = GetHeldMeshShape(shape);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetPartCount(), 1u);
    EXPECT_EQ(TriangleCount(*mesh), 4);
    ASSERT_EQ(mesh->GetDescriptors().Size(), 1u);
    EXPECT_EQ(mesh->GetDescriptors()[0].partName, StringId("DynamicCollisionShape"));

    // Re-creating under the same id replaces the shape and unloads the old one.
    RefPtr<ResourceHandle> replacement;
    // Creating the same id "Six" again is expected to empty the first handle and leave the
    // library's count at 1.
    library.CreateShape(replacement, StringId("Six"), SixVertices(), Indices({0, 1, 2}));
    EXPECT_EQ(GetHeldMeshShape(shape), nullptr);
    EXPECT_EQ(library.GetShapeCount(), 1u);
}

TEST(CollisionShapeLibrary, IndexNamingNoVertexLeavesTheShapeEmpty)
{
    CollisionShapeLibrary library;
    RefPtr<ResourceHandle> shape;
    // Index 6 is one past the last of the six vertices (0 to 5). The test expects no triangles at
    // all, not just the bad one dropped.
    library.CreateShape(shape, StringId("Bad"), SixVertices(), Indices({0, 1, 6}));
    EXPECT_EQ(TriangleCount(*GetHeldMeshShape(shape)), 0);

    // Even a shape with no triangles yields a compound, only one with no children.
    btCompoundShape* compound = BuildCompoundMeshShape(shape, true);
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->getNumChildShapes(), 0);
    DeleteCompoundShape(compound);
}

TEST(BuildCompoundMeshShape, OneChildPerPartOfEitherKind)
{
    CollisionShapeLibrary library;
    RefPtr<ResourceHandle> shape;
    library.CreateShape(shape, StringId("Six"), SixVertices(), Indices({0, 1, 2, 3, 4, 5}));

    // A true useBvh flag is expected to give a Bullet triangle mesh child, and false a GImpact
    // child. Only the first kind has its margin checked, at 5.
    struct Case
    {
        bool useBvh;
        int shapeType;
    } cases[] = {{true, TRIANGLE_MESH_SHAPE_PROXYTYPE}, {false, GIMPACT_SHAPE_PROXYTYPE}};
    for (const Case& c : cases)
    {
        btCompoundShape* compound = BuildCompoundMeshShape(shape, c.useBvh);
        ASSERT_NE(compound, nullptr);
        ASSERT_EQ(compound->getNumChildShapes(), 1);
        EXPECT_EQ(compound->getChildShape(0)->getShapeType(), c.shapeType);
        if (c.useBvh)
        {
            EXPECT_FLOAT_EQ(compound->getChildShape(0)->getMargin(), 5.0f);
        }
        DeleteCompoundShape(compound);
    }

    RefPtr<ResourceHandle> none;
    // An empty handle gives no compound at all.
    EXPECT_EQ(BuildCompoundMeshShape(none, true), nullptr);
}
