/*
 * Collects debug lines with absolute expiry times and, on each Update, writes all of them into
 * pooled scene batches of 1000 triangles, three vertices per line, coloured by a palette texture
 * coordinate. Every shape is reduced to calls to AddLine or Queue. Update must run once per frame:
 * it fills the batches in order, erases expired lines only after writing them once, hides surplus
 * batches, and then advances the clock that later expiries are measured from.
 */
#include "DebugText/DebugLineHelper.h"

#include "Core/Format.h"
#include "Core/StringId.h"
#include "Math/MathFunctions.h"
#include "Rendering/Geometry.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Materials/MaterialTable.h"
#include "Resources/ResourceGroup.h"

#include "Scene/CameraNode.h"
#include "Scene/ModelNode.h"
#include "Scene/Scene.h"
#include <cmath>

namespace
{

// 3000 vertices per batch, three per line, so the index values stay under the 16-bit limit.
constexpr uint32_t kVerticesPerBatch = DebugLineHelper::kLinesPerBatch * 3;
constexpr uint32_t kBatchMask = 0x0F; // position, normal, texcoord0, texcoord1
constexpr int kCircleSegments = 17;
// How far beyond the near clip screen lines lie, before their depth offset.
constexpr float kScreenLineDistance = 5.0f;

// Counts batches over the whole process so that every batch has its own names.
uint32_t s_batchCounter = 0;

// Reads the first three entries of one matrix row; the callers take rows 0 to 2 as axes and row 3
// as the origin.
Vector3 Row(const Matrix4& matrix, int row)
{
    return {matrix(row, 0), matrix(row, 1), matrix(row, 2)};
}

// Clamps to 0..1, rounds to 0..255 and keeps the top four bits: 0.5 gives 128 and then 8, while
// 1.0 gives 255 and then 15.
uint32_t TopFourBits(float channel)
{
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<uint32_t>(clamped * 255.0f + 0.5f) >> 4;
}

} // namespace

TexCoord DebugLinePaletteCoordinate(const Vector3& colour)
{
    // The index runs from 0 to 4095. Red 1, green 0, blue 0 gives 3840, which is column 0 and row
    // 60, so u = 0.5/64 and v = 60.5/64; the half aims at the texel centre.
    const uint32_t index = TopFourBits(colour.x) * 256 + TopFourBits(colour.y) * 16 + TopFourBits(colour.z);
    return {(static_cast<float>(index % 64) + 0.5f) / 64.0f, (static_cast<float>(index / 64) + 0.5f) / 64.0f};
}

DebugLineHelper::DebugLineHelper(Scene* scene, const ResourceGroup* group, RenderDevice* device,
                                 const char* paletteTexture)
    : m_scene(scene)
{
    const StringId scope = MakeStringId("DebugLineHelperScope");
    // An existing geometry group for this resource group and scope is reused; a new one is created
    // only when none is found or when there is no manager or group.
    if (GeometryManager* geometries = GetGeometryManager(); geometries != nullptr && group != nullptr)
        m_geometryGroup = geometries->FindGroup(group->GetId(), scope.GetValue());
    if (m_geometryGroup == nullptr)
        m_geometryGroup = CreateGeometryGroup(group, scope, device);

    MaterialManager* materials = GetMaterialManager();
    if (materials != nullptr && group != nullptr)
    {
        MaterialTable* table = materials->GetOrCreateTable(group->GetId(), scope.GetValue());
        m_material = table->Create(MakeStringId("DebugLineHelperMaterial"));
        // Wireframe fill, culling off.
        m_material->SetFillMode(1u);
        m_material->SetCullMode(1u);
        m_material->CreateMap(kMapSelfIllumination)
            ->SetTexture(GetTexture(group, MakeStringId(paletteTexture), StringId()));
    }

    m_clock = CreateTimer();
    m_now = m_clock->GetElapsed();
}

DebugLineHelper::~DebugLineHelper() = default;

void DebugLineHelper::Queue(const Vector3& start, const Vector3& end, const Vector3& third,
                            const Vector3& colour, double duration)
{
    // The expiry is absolute: with duration 0 it equals m_now, so the line is written in the next
    // Update and then erased.
    m_lines.PushBack(Line{start, end, third, colour, m_now + duration});
}

void DebugLineHelper::AddLine(const Vector3& start, const Vector3& end, const Vector3& colour,
                              double duration)
{
    // The third corner is the midpoint, so all three edges of the wireframe triangle lie on the
    // segment.
    Queue(start, end, (start + end) * 0.5f, colour, duration);
}

void DebugLineHelper::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& colour,
                                  double duration)
{
    Queue(a, b, c, colour, duration);
}

void DebugLineHelper::AddBox(const Matrix4& matrix, const Vector3& colour, double duration)
{
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] =
            matrix.TransformPoint({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    // Each edge joins two corners that differ in one coordinate bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0)
                AddLine(corners[i], corners[i | bit], colour, duration);
}

void DebugLineHelper::AddBox(const Vector3& centre, const Vector3& scale, const Vector3& colour,
                             double duration)
{
    Matrix4 matrix = Matrix4::Scaling(scale);
    Matrix4::MultiplyInPlace(matrix, Matrix4::Translation(centre));
    AddBox(matrix, colour, duration);
}

void DebugLineHelper::AddBox(const Vector3& centre, float size, const Vector3& colour, double duration)
{
    AddBox(centre, Vector3{size, size, size}, colour, duration);
}

void DebugLineHelper::AddBox(const Aabb& box, const Vector3& colour, double duration)
{
    // The unit cube spans -0.5 to 0.5, so the full size is the scale and the midpoint of the
    // corners is the centre.
    AddBox((box.Min() + box.Max()) * 0.5f, box.Size(), colour, duration);
}

void DebugLineHelper::AddCirclePoints(const Vector3& origin, const Vector3& first, const Vector3& second,
                                      const Vector3& colour, double duration)
{
    const Vector3 start = origin + first;
    Vector3 previous = start;
    // At i = 17 the angle is 2π, so the last loop point is origin + first again. Axes that are not
    // perpendicular or not of equal length give an ellipse.
    for (int i = 1; i <= kCircleSegments; ++i)
    {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(kCircleSegments);
        const Vector3 point = origin + first * Cos(angle) + second * Sin(angle);
        AddLine(previous, point, colour, duration);
        previous = point;
    }
    AddLine(previous, start, colour, duration);
}

void DebugLineHelper::AddCircle(const Matrix4& matrix, const Vector3& colour, double duration)
{
    AddCirclePoints(Row(matrix, 3), Row(matrix, 0), Row(matrix, 1), colour, duration);
}

void DebugLineHelper::AddCircle(const Vector3& centre, const Vector3& normal, float radius,
                                const Vector3& colour, double duration)
{
    // The shortest rotation taking (0, 0, 1) to the normal: a + v x a + v x (v x a) / (1 + c) with
    // v = (0, 0, 1) x normal and c = normal z. Facing straight down it degenerates; a half turn
    // about the first axis serves there.
    const Vector3 v = Cross(Vector3{0, 0, 1}, normal);
    const float c = normal.z;
    auto rotate = [&](const Vector3& a)
    {
        // As c nears -1 the divisor 1 + c nears zero; the half turn about x keeps x and negates y
        // and z.
        if (c <= -0.9999f)
            return Vector3{a.x, -a.y, -a.z};
        const Vector3 va = Cross(v, a);
        return a + va + Cross(v, va) * (1.0f / (1.0f + c));
    };
    // With normal (1, 0, 0), v is (0, 1, 0) and c is 0: (r, 0, 0) turns to (0, 0, -r) and (0, r,
    // 0) stays put, so the circle lies in the y-z plane.
    AddCirclePoints(centre, rotate({radius, 0, 0}), rotate({0, radius, 0}), colour, duration);
}

void DebugLineHelper::AddSphere(const Matrix4& matrix, const Vector3& colour, double duration)
{
    const Vector3 origin = Row(matrix, 3);
    AddCirclePoints(origin, Row(matrix, 2), Row(matrix, 1), colour, duration);
    AddCirclePoints(origin, Row(matrix, 0), Row(matrix, 2), colour, duration);
    AddCirclePoints(origin, Row(matrix, 0), Row(matrix, 1), colour, duration);
}

void DebugLineHelper::AddSphere(const Vector3& centre, float radius, const Vector3& colour, double duration)
{
    const Vector3 x{radius, 0, 0};
    const Vector3 y{0, radius, 0};
    const Vector3 z{0, 0, radius};
    AddCirclePoints(centre, x, z, colour, duration);
    AddCirclePoints(centre, z, y, colour, duration);
    AddCirclePoints(centre, x, y, colour, duration);
}

void DebugLineHelper::AddAxes(const Matrix4& matrix, const Vector3& colourX, const Vector3& colourY,
                              const Vector3& colourZ, double duration)
{
    const Vector3 origin = Row(matrix, 3);
    const Vector3 colours[3] = {colourX, colourY, colourZ};
    for (int axis = 0; axis < 3; ++axis)
    {
        // Half of each axis row lies on either side of the origin, so the line is as long as the
        // row itself.
        const Vector3 half = Row(matrix, axis) * 0.5f;
        AddLine(origin - half, origin + half, colours[axis], duration);
    }
}

void DebugLineHelper::AddAxes(const Matrix4& matrix, double duration)
{
    AddAxes(matrix, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, duration);
}

void DebugLineHelper::AddAxes(const Matrix4& matrix, const Vector3& colour, double duration)
{
    AddAxes(matrix, colour, colour, colour, duration);
}

namespace
{

Matrix4 ScaledAt(const Vector3& position, float size)
{
    Matrix4 matrix = Matrix4::Scaling(size, size, size);
    Matrix4::MultiplyInPlace(matrix, Matrix4::Translation(position));
    return matrix;
}

} // namespace

void DebugLineHelper::AddAxes(const Vector3& position, float size, double duration)
{
    AddAxes(ScaledAt(position, size), duration);
}

void DebugLineHelper::AddAxes(const Vector3& position, float size, const Vector3& colour, double duration)
{
    AddAxes(ScaledAt(position, size), colour, duration);
}

void DebugLineHelper::AddScreenLine(const CameraNode& camera, const Vector2& from, const Vector2& to,
                                    const Vector3& colour, float depthOffset)
{
    // The camera's own frame: rows right, up and forward, then the eye.
    const Matrix4 cameraWorld = camera.GetCamera()->GetView().Inverse();
    // The depth offset pulls the plane toward the camera: near 0.1 with offset 0 puts the plane at
    // 5.1.
    const float distance = camera.GetNear() + kScreenLineDistance - depthOffset;
    // Half extents of the view at that distance: a 90 degree vertical field of view at 5.1 gives a
    // half height of 5.1.
    const float halfHeight = distance * std::tan(camera.GetVerticalFieldOfView() * 0.5f);
    const float halfWidth = halfHeight * camera.GetAspectRatio();
    const auto onPlane = [&](const Vector2& uv)
    {
        // u maps to -halfWidth..halfWidth and v maps to halfHeight..-halfHeight, so v = 0 is the
        // top edge.
        return cameraWorld.TransformPoint(
            {(uv.x * 2.0f - 1.0f) * halfWidth, (1.0f - uv.y * 2.0f) * halfHeight, distance});
    };
    AddLine(onPlane(from), onPlane(to), colour, 0.0);
}

ModelNode* DebugLineHelper::CreateBatch()
{
    const uint32_t number = ++s_batchCounter;
    GeometryRef geometry =
        m_geometryGroup->CreateGeometry(MakeStringId((Format("DebugLineHelperGeometry{0}") << number).CStr()),
                                        kVerticesPerBatch, kBatchMask, kBufferDynamic, true, Aabb());
    // The identity indices 0..2999 are filled and uploaded once here; afterwards only the vertices
    // are rewritten.
    GeometryPart* part = geometry->CreateIndexData(kLinesPerBatch, kBufferStatic, true);
    IndexData* indices = part->GetIndexData();
    for (uint32_t i = 0; i < kVerticesPerBatch; ++i)
        indices->GetIndices()[i] = static_cast<uint16_t>(i);
    m_geometryGroup->UploadIndices(*indices);

    // Each batch gets its own holder node under the scene root, with the model node beneath it.
    SceneNode* holder = m_scene->GetRoot()->CreateChildOfKind(0, MakeStringId("DebugLineHelperNode"));
    auto* model = static_cast<ModelNode*>(
        holder->CreateChildOfKind(1, MakeStringId((Format("DebugLineHelperModelNode{0}") << number).CStr())));
    model->SetGeometry(geometry.GetHandle());
    model->CreateSubMesh(MakeStringId((Format("DebugLineHelperSubNode{0}") << number).CStr()))
        ->SetMaterial(m_material.GetHandle());
    model->OnGeometryResolved();
    m_batches.PushBack(model);
    return model;
}

void DebugLineHelper::FinishBatch(ModelNode* batch, uint32_t lines)
{
    Geometry* geometry = batch->GetGeometry();
    // Only the first lines triangles are drawn, so stale vertices beyond them in a reused batch
    // are not shown.
    geometry->GetParts()[0]->SetTriangleCount(lines);
    m_geometryGroup->UploadVertices(*geometry->GetVertexData());
    geometry->ComputeBounds();
    batch->SetVisible(lines > 0);
    batch->MarkTransformDirty();
}

void DebugLineHelper::Update()
{
    size_t used = 0;
    // Starting full forces a batch to be taken before the first line. With no queued lines, no
    // batch is taken and used stays 0.
    uint32_t written = kLinesPerBatch;
    ModelNode* batch = nullptr;
    for (auto line = m_lines.begin(); line != m_lines.end();)
    {
        if (written == kLinesPerBatch)
        {
            if (batch != nullptr)
                FinishBatch(batch, written);
            // Batches are reused in order, and a new one is made only past the end of the pool.
            // For example, 2500 lines fill three batches with 1000, 1000 and 500 lines.
            batch = used < m_batches.Size() ? m_batches[used] : CreateBatch();
            ++used;
            written = 0;
        }
        VertexData* vertices = batch->GetGeometry()->GetVertexData();
        const uint32_t first = written * 3;
        const TexCoord coordinate = DebugLinePaletteCoordinate(line->colour);
        vertices->GetPositions()[first] = line->start;
        vertices->GetPositions()[first + 1] = line->end;
        vertices->GetPositions()[first + 2] = line->third;
        for (uint32_t corner = 0; corner < 3; ++corner)
        {
            vertices->GetNormals()[first + corner] = {1, 0, 0};
            vertices->GetTexCoords(0)[first + corner] = coordinate;
        }
        ++written;
        // A line is erased only after it has been written, so a line that has already expired is
        // still drawn this frame.
        if (line->expiry <= m_now)
            line = m_lines.Erase(line);
        else
            ++line;
    }
    if (batch != nullptr)
        FinishBatch(batch, written);

    // The batches no longer needed are hidden, drawing nothing, and kept.
    for (size_t i = used; i < m_batchesInUse && i < m_batches.Size(); ++i)
    {
        m_batches[i]->GetGeometry()->GetParts()[0]->SetTriangleCount(0);
        m_batches[i]->SetVisible(false);
    }
    m_batchesInUse = used;

    // The clock advances after writing, so lines queued before the next Update expire relative to
    // this new time.
    m_clock->Update();
    m_now = m_clock->GetElapsed();
}
