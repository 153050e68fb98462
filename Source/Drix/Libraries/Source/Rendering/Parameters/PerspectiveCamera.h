#pragma once

#include "Rendering/Parameters/Camera.h"
#include "Rendering/Parameters/PerspectiveProjection.h"

// A perspective lens with a stored view (identity until set).
class PerspectiveCamera : public Camera
{
public:
    // Reads near, far, field of view (3 words); the aspect ratio keeps its default.
    bool Load(ByteReader& reader) override;
    void SetView(const Matrix4& view) override { m_view = view; }
    Matrix4 GetView() const override { return m_view; }
    void SetNear(float zNear) override { m_projection.zNear = zNear; }
    float GetNear() const override { return m_projection.zNear; }
    void SetFar(float zFar) override { m_projection.zFar = zFar; }
    float GetFar() const override { return m_projection.zFar; }
    OwnerPtr<Camera> Clone() const override;

    void SetFieldOfView(float value) { m_projection.fieldOfView = value; }
    float GetFieldOfView() const { return m_projection.fieldOfView; }
    void SetAspectRatio(float value) { m_projection.aspect = value; }
    float GetAspectRatio() const { return m_projection.aspect; }

protected:
    Matrix4 MakeProjection(RenderDeviceBase& device) const override;

private:
    PerspectiveProjection m_projection;
    Matrix4 m_view;
};
