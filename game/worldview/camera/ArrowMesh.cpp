/*
 * Builds the move arrow's vertices and its model node. ArrowCurve gives points, tangents and
 * normals along a parabola. BuildArrowMesh lays the front side as three head vertices at the tip,
 * then left and right pairs down the shaft, and MirrorArrowVertices appends the back side.
 * CreateArrowModel reads no vertices: it attaches the geometry and two materials to a new model
 * node.
 */
#include "game/worldview/camera/ArrowMesh.h"

#include "Scene/ModelNode.h"
#include "Scene/SubMesh.h"

#include <algorithm>

namespace
{
// Puts the parabola's ends on the chord. The offset of -kHeight x 0.25 along the bend cancels
// kHeight x (x - 0.5)^2 at x = 0 and x = 1, and leaves -25 at x = 0.5.
constexpr float kMiddleLift = 0.25f;
constexpr TexCoord kHeadLeft{kArrowHeadU, 0.712891f};
constexpr TexCoord kTip{kArrowTipU, 0.498047f};
constexpr TexCoord kHeadRight{kArrowHeadU, 0.285156f};
constexpr float kShaftLeftV = 0.576172f;
constexpr float kShaftRightV = 0.421875f;

void SetVertex(VertexData& vertices, uint32_t index, const Vector3& position, const Vector3& normal,
               TexCoord uv)
{
    vertices.GetPositions()[index] = position;
    vertices.GetNormals()[index] = normal;
    vertices.GetTexCoords(0)[index] = uv;
}

// Writes vertices left and left + 1 across the shaft at x, half a shaft width either side of the
// curve, with one shared normal and u.
void SetShaftPair(VertexData& vertices, const ArrowCurve& curve, uint32_t left, float x, float u)
{
    const Vector3 centre = curve.GetPoint(x);
    const Vector3 normal = -curve.GetNormal(x);
    const Vector3 side = curve.GetSide() * kArrowShaftHalfWidth;
    SetVertex(vertices, left, centre - side, normal, TexCoord{u, kShaftLeftV});
    SetVertex(vertices, left + 1, centre + side, normal, TexCoord{u, kShaftRightV});
}
} // namespace

ArrowCurve::ArrowCurve(const Vector3& origin, const Vector3& target)
    : m_origin(origin), m_chord(target - origin)
{
    // For a chord along +x, side is (0,0,-1) and bend is (0,-1,0), so the -25 offset along the
    // bend points up.
    m_side = Normalized(Cross(Vector3{0.0f, 1.0f, 0.0f}, m_chord));
    m_bend = Normalized(Cross(m_side, m_chord));
    m_lift = m_bend * (kMiddleLift * -kHeight);
}

Vector3 ArrowCurve::GetPoint(float x) const
{
    const float off = x - 0.5f;
    return m_lift + m_origin + m_chord * x + m_bend * (kHeight * off * off);
}

Vector3 ArrowCurve::GetTangent(float x) const
{
    return m_chord + m_bend * (kHeight * (2.0f * x - 1.0f));
}

Vector3 ArrowCurve::GetNormal(float x) const
{
    return Normalized(Cross(m_side, GetTangent(x)));
}

void BuildArrowMesh(VertexData& vertices, const Vector3& from, const Vector3& to, uint32_t segments)
{
    const uint32_t sideCount = 2 * segments + 5;
    // Fewer than 2 segments would divide by zero in uStep. The capacity check also covers the
    // mirrored side.
    if (segments < 2 || vertices.GetCapacity() < 2 * sideCount || vertices.GetTexCoords(0) == nullptr)
        return;
    // The curve starts at to, so x = 0 is the tip and x = 1 is the arrow's tail.
    const ArrowCurve curve(to, from);
    const Vector3 chord = from - to;
    const float length = Sqrt(Dot(chord, chord));
    vertices.SetCount(sideCount);

    // If length is under kArrowHeadLength this exceeds 1, and the min in the loop then holds every
    // shaft pair at the tail.
    const float headX = kArrowHeadLength / length;
    const float step = (1.0f - headX) / static_cast<float>(segments);
    const Vector3 head = curve.GetPoint(headX);
    const Vector3 headNormal = -curve.GetNormal(headX);
    const Vector3 headSide = curve.GetSide() * kArrowHeadHalfWidth;
    SetVertex(vertices, 0, head - headSide, headNormal, kHeadLeft);
    SetVertex(vertices, 1, curve.GetPoint(0.0f), -curve.GetNormal(0.0f), kTip);
    SetVertex(vertices, 2, head + headSide, headNormal, kHeadRight);

    const float segmentU = step * length * kArrowUPerUnit;
    // The last segment takes its true texture length, and the other segments share what is left.
    // Length 47 with 4 segments: each segment spans 10 units, so segmentU = 0.309 and uStep =
    // (0.719 - 0.309) / 3 = 0.137.
    const float uStep = (kArrowShaftLengthU - segmentU) / static_cast<float>(segments - 1);
    for (uint32_t i = 0; i < segments; ++i)
    {
        const float x = std::min(headX + step * static_cast<float>(i), 1.0f);
        SetShaftPair(vertices, curve, 3 + 2 * i, x, kArrowHeadU + static_cast<float>(i) * uStep);
    }
    SetShaftPair(vertices, curve, 2 * segments + 3, 1.0f, kArrowHeadU + kArrowShaftLengthU);
    MirrorArrowVertices(vertices, sideCount);
}

void MirrorArrowVertices(VertexData& vertices, uint32_t sideCount)
{
    for (uint32_t i = 0; i < sideCount; ++i)
    {
        SetVertex(vertices, sideCount + i, vertices.GetPositions()[i], -vertices.GetNormals()[i],
                  vertices.GetTexCoords(0)[i]);
    }
    vertices.SetCount(2 * sideCount);
}

ModelNode* CreateArrowModel(SceneNode* parent, const GeometryRef& geometry, const MaterialResource& top,
                            const MaterialResource& bottom)
{
    if (parent == nullptr)
        return nullptr;
    auto* model = static_cast<ModelNode*>(
        parent->CreateChildOfKind(static_cast<uint8_t>(SceneNodeKind::Model), StringId("ArrowModel")));
    if (model == nullptr)
        return nullptr;
    model->SetGeometry(geometry.GetHandle());
    const Geometry* mesh = geometry.Get();
    const auto part = [mesh](size_t index) -> GeometryPart*
    { return mesh != nullptr && index < mesh->GetParts().Size() ? mesh->GetParts()[index].Get() : nullptr; };
    SubMesh* topMesh = model->CreateSubMesh(StringId("ArrowTopSubModel"));
    topMesh->SetMaterial(top.GetHandle());
    topMesh->SetPart(part(0));
    SubMesh* bottomMesh = model->CreateSubMesh(StringId("ArrowBottomSubModel"));
    bottomMesh->SetMaterial(bottom.GetHandle());
    bottomMesh->SetPart(part(1));
    return model;
}
