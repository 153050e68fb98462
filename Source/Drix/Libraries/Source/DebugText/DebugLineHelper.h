#pragma once
// Coloured lines in the 3D scene for debugging. Queued lines are written once
// per frame into batches of ordinary scene geometry (1000 lines each) drawn
// with a wireframe material: every line is a triangle whose third corner lies
// on the line (or is a given third point). A line's colour is looked up in a
// 64 x 64 palette texture, so only the top four bits of each channel show.

#include "Core/List.h"
#include "Core/OwnerPtr.h"
#include "Core/Timer.h"
#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Math/Vector2.h"
#include "Math/Vector3.h"
#include "Rendering/Materials/Material.h"

class CameraNode;
class GeometryGroup;
class ModelNode;
class RenderDevice;
class ResourceGroup;
class Scene;
struct TexCoord;

class DebugLineHelper
{
public:
    static constexpr uint32_t kLinesPerBatch = 1000;

    DebugLineHelper(Scene* scene, const ResourceGroup* group, RenderDevice* device,
                    const char* paletteTexture);
    ~DebugLineHelper();
    DebugLineHelper(const DebugLineHelper&) = delete;
    DebugLineHelper& operator=(const DebugLineHelper&) = delete;

    void AddLine(const Vector3& start, const Vector3& end, const Vector3& colour, double duration);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& colour,
                     double duration);
    // The 12 edges of the unit cube (-0.5 to 0.5 on each axis) under the matrix.
    void AddBox(const Matrix4& matrix, const Vector3& colour, double duration);
    void AddBox(const Vector3& centre, const Vector3& scale, const Vector3& colour, double duration);
    void AddBox(const Vector3& centre, float size, const Vector3& colour, double duration);
    void AddBox(const Aabb& box, const Vector3& colour, double duration);
    // 17 segments round the matrix's origin in the plane of its first two
    // axes, starting at origin + first axis, and a closing line to the start.
    void AddCircle(const Matrix4& matrix, const Vector3& colour, double duration);
    // The circle of the given radius round the centre, facing the unit normal.
    void AddCircle(const Vector3& centre, const Vector3& normal, float radius, const Vector3& colour,
                   double duration);
    // Three circles: third-and-second, first-and-third, first-and-second axes.
    void AddSphere(const Matrix4& matrix, const Vector3& colour, double duration);
    void AddSphere(const Vector3& centre, float radius, const Vector3& colour, double duration);
    // Lines from -0.5 to 0.5 along the matrix's three axes.
    void AddAxes(const Matrix4& matrix, const Vector3& colourX, const Vector3& colourY,
                 const Vector3& colourZ, double duration);
    void AddAxes(const Matrix4& matrix, double duration);
    void AddAxes(const Matrix4& matrix, const Vector3& colour, double duration);
    // Axes of the given length at a position.
    void AddAxes(const Vector3& position, float size, double duration);
    void AddAxes(const Vector3& position, float size, const Vector3& colour, double duration);
    // A line drawn over the camera's view for one update: (u, v) runs from
    // (0, 0) at the view's top left to (1, 1) at its bottom right, on the
    // plane 5 units beyond the near clip less the depth offset. The camera
    // node must have been updated since it last moved.
    void AddScreenLine(const CameraNode& camera, const Vector2& from, const Vector2& to,
                       const Vector3& colour, float depthOffset);

    // Writes every queued line into the batches, drops expired lines and hides
    // the batches no longer needed.
    void Update();

    size_t GetLineCount() const { return m_lines.Size(); }
    // Batches made so far, shown or hidden; the first GetBatchesInUse() show lines.
    const Vector<ModelNode*>& GetBatches() const { return m_batches; }
    size_t GetBatchesInUse() const { return m_batchesInUse; }

private:
    struct Line
    {
        Vector3 start;
        Vector3 end;
        Vector3 third;
        Vector3 colour;
        double expiry;
    };

    void Queue(const Vector3& start, const Vector3& end, const Vector3& third, const Vector3& colour,
               double duration);
    void AddCirclePoints(const Vector3& origin, const Vector3& first, const Vector3& second,
                         const Vector3& colour, double duration);
    ModelNode* CreateBatch();
    void FinishBatch(ModelNode* batch, uint32_t lines);

    GeometryGroup* m_geometryGroup = nullptr;
    Scene* m_scene;
    MaterialResource m_material;
    // Batches are never removed: those not needed when the line count falls
    // are hidden and shown again when it rises, so that their static index
    // space (which the pool never reclaims) is allocated once.
    Vector<ModelNode*> m_batches;
    size_t m_batchesInUse = 0;
    List<Line> m_lines;
    OwnerPtr<Timer> m_clock;
    double m_now = 0.0;
};

// The palette coordinate of a colour: index R4 * 256 + G4 * 16 + B4 of the
// colour's top four bits per channel, at texel (index mod 64, index div 64).
TexCoord DebugLinePaletteCoordinate(const Vector3& colour);
