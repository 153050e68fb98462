#pragma once

#include "Core/Vector.h"
#include "Math/Vector3.h"

#include <cstdint>

class CollisionShapeLibrary;

// The collision meshes of the board's tile parts, sized to the tile spacing
// (23.3 between columns, 27 between rows) with a unit of clearance, so that a
// pick between two tiles finds neither.

// Fills a box standing on y = 0 and centred on x and z: eight corners, twelve
// triangles. The lists are replaced.
void MakeBoxShape(float width, float height, float depth, Vector<Vector3>& vertices,
                  Vector<uint32_t>& indices);

// Creates "TileToppingCollisionShape" (the flat hexagon at y = 0),
// "TilePillarCollisionShape" (its side walls down to y = -200),
// "WalkerCollisionShape" and "CannonBarrackCollisionShape" (7.5-unit boxes) in
// the library, in that order.
void CreateBoardCollisionShapes(CollisionShapeLibrary& library);
