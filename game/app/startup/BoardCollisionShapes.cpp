/*
 * Builds the board's collision meshes from vertex and triangle-index lists and registers each one
 * in the library by name. One pair of lists is reused throughout, so the order matters: the
 * pillar's indices refer to the hexagon corners already in the list plus the ring appended below
 * them. The boxes then replace both lists.
 */
#include "game/app/startup/BoardCollisionShapes.h"

#include "Collision/CollisionShapeLibrary.h"
#include "Core/StringId.h"

#include <initializer_list>

namespace
{
constexpr float kColumnSpacing = 23.3f;
constexpr float kRowSpacing = 27.0f;
// The hexagon's corner radius along x and its half depth along z.
constexpr float kCornerRadius = (kColumnSpacing + 7.7f - 2.0f) / 2.0f;
// (27 - 2) / 2 = 12.5, so the hexagon spans 25 in z and tiles 27 apart leave a gap of 2 between
// them.
constexpr float kHalfDepth = (kRowSpacing - 2.0f) / 2.0f;
constexpr float kPillarDepth = -200.0f;
constexpr float kUnitBoxSize = 7.5f;

// Replaces the list's contents rather than appending to them.
void Fill(Vector<uint32_t>& indices, std::initializer_list<uint32_t> values)
{
    indices.Clear();
    for (uint32_t value : values)
        indices.PushBack(value);
}

// The six corners of the tile hexagon at height y, appended.
void AppendHexagon(Vector<Vector3>& vertices, float y)
{
    // With r = 14.5 and s = 12.5 the corners run (-14.5, 0), (-7.25, 12.5), (7.25, 12.5), (14.5,
    // 0), (7.25, -12.5), (-7.25, -12.5) in x and z.
    const float r = kCornerRadius;
    const float s = kHalfDepth;
    for (const Vector3& corner : {Vector3{-r, y, 0.0f}, Vector3{-r / 2, y, s}, Vector3{r / 2, y, s},
                                  Vector3{r, y, 0.0f}, Vector3{r / 2, y, -s}, Vector3{-r / 2, y, -s}})
        vertices.PushBack(corner);
}

void Create(CollisionShapeLibrary& library, const char* name, const Vector<Vector3>& vertices,
            const Vector<uint32_t>& indices)
{
    RefPtr<ResourceHandle> shape;
    library.CreateShape(shape, StringId(name), vertices, indices);
}
} // namespace

void MakeBoxShape(float width, float height, float depth, Vector<Vector3>& vertices,
                  Vector<uint32_t>& indices)
{
    const float x = width / 2;
    const float z = depth / 2;
    vertices.Clear();
    for (const Vector3& corner :
         {Vector3{-x, height, -z}, Vector3{x, height, -z}, Vector3{-x, 0.0f, -z}, Vector3{x, 0.0f, -z},
          Vector3{-x, height, z}, Vector3{x, height, z}, Vector3{-x, 0.0f, z}, Vector3{x, 0.0f, z}})
        vertices.PushBack(corner);
    // Corners 0-3 form the -z face and 4-7 the +z face, each as its top pair then its bottom pair;
    // 36 indices make 12 triangles.
    Fill(indices, {0, 2, 3, 0, 1, 3, 1, 3, 5, 3, 5, 7, 5, 6, 7, 4, 5, 6,
                   0, 4, 6, 0, 2, 6, 0, 4, 5, 0, 1, 5, 2, 3, 6, 3, 6, 7});
}

void CreateBoardCollisionShapes(CollisionShapeLibrary& library)
{
    Vector<Vector3> vertices;
    Vector<uint32_t> indices;

    AppendHexagon(vertices, 0.0f);
    // A fan from corner 0 covers the hexagon in four triangles.
    Fill(indices, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5});
    Create(library, "TileToppingCollisionShape", vertices, indices);

    // Appends the ring, so corners 6-11 lie directly under 0-5, and each wall is two triangles
    // joining a top edge to its bottom edge.
    AppendHexagon(vertices, kPillarDepth);
    Fill(indices, {0, 6, 11, 0, 5, 11, 4, 5, 11, 4, 10, 11, 4, 9, 10, 3, 4, 9,
                   3, 8, 9,  2, 3, 8,  2, 7, 8,  1, 2,  7,  0, 1, 7,  0, 6, 7});
    Create(library, "TilePillarCollisionShape", vertices, indices);

    // Clears both lists, dropping the hexagon vertices.
    MakeBoxShape(kUnitBoxSize, kUnitBoxSize, kUnitBoxSize, vertices, indices);
    Create(library, "WalkerCollisionShape", vertices, indices);
    MakeBoxShape(kUnitBoxSize, kUnitBoxSize, kUnitBoxSize, vertices, indices);
    Create(library, "CannonBarrackCollisionShape", vertices, indices);
}
