#pragma once
// The move arrow's shape: a ribbon along a parabola from the tile it points
// at back to the tile it starts from, with a head at the pointed tile, two
// sided, and the model node that draws it.

#include "Math/Vector3.h"
#include "Rendering/Geometry.h"
#include "Rendering/Materials/Material.h"

#include <cstdint>

class ModelNode;
class SceneNode;

// A parabola over the chord from origin to target: both ends on the chord,
// the middle lifted 25 units (up for a horizontal chord). x runs from 0 at
// the origin to 1 at the target. The two points must differ.
class ArrowCurve
{
public:
    static constexpr float kHeight = 100.0f;

    ArrowCurve(const Vector3& origin, const Vector3& target);

    Vector3 GetPoint(float x) const;
    Vector3 GetTangent(float x) const;
    // Across the ribbon's face; the vertices take its negation.
    Vector3 GetNormal(float x) const;
    // The horizontal vector across the chord.
    const Vector3& GetSide() const { return m_side; }

private:
    Vector3 m_origin;
    Vector3 m_chord;
    Vector3 m_side;
    Vector3 m_bend;
    Vector3 m_lift;
};

// Texture coordinates of the arrow's picture.
constexpr float kArrowHeadU = 0.248047f;
constexpr float kArrowTipU = 0.03125f;
constexpr float kArrowShaftLengthU = 0.71875f;
// Texture length of one unit of arrow.
constexpr float kArrowUPerUnit = 0.0308594f;
// Distance from the tip to the head's back, and the half widths of head and shaft.
constexpr float kArrowHeadLength = 7.0f;
constexpr float kArrowHeadHalfWidth = 7.0f;
constexpr float kArrowShaftHalfWidth = 2.5f;

// Writes both sides of the arrow from `from` to `to` (the head at `to`) with
// the given number of shaft segments into vertices, which must hold
// 2 x (2 x segments + 5) vertices with normals and texture set 0; the two
// points must differ.
void BuildArrowMesh(VertexData& vertices, const Vector3& from, const Vector3& to, uint32_t segments);
// The back side: vertex sideCount + i copies vertex i with its normal
// negated; the count becomes 2 x sideCount.
void MirrorArrowVertices(VertexData& vertices, uint32_t sideCount);

// A model node "ArrowModel" under parent drawing geometry with two sub-meshes:
// "ArrowTopSubModel" (part 0, top) and "ArrowBottomSubModel" (part 1, bottom).
ModelNode* CreateArrowModel(SceneNode* parent, const GeometryRef& geometry, const MaterialResource& top,
                            const MaterialResource& bottom);
