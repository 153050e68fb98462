/*
 * Declares an orthographic camera whose lens fields come from its payload block or from the
 * setters. The device builds its projection on demand; the view is stored as given.
 */
#pragma once

#include "Rendering/Parameters/Camera.h"
#include "Rendering/Parameters/OrthographicProjection.h"

// An orthographic lens with a stored view (identity until set).
class OrthographicCamera : public Camera
{
public:
    // Reads near, far, width, height (4 words).
    bool Load(ByteReader& reader) override;
    void SetView(const Matrix4& view) override { m_view = view; }
    Matrix4 GetView() const override { return m_view; }
    void SetNear(float zNear) override { m_projection.zNear = zNear; }
    float GetNear() const override { return m_projection.zNear; }
    void SetFar(float zFar) override { m_projection.zFar = zFar; }
    float GetFar() const override { return m_projection.zFar; }
    OwnerPtr<Camera> Clone() const override;

    void SetWidth(float value) { m_projection.width = value; }
    float GetWidth() const { return m_projection.width; }
    void SetHeight(float value) { m_projection.height = value; }
    float GetHeight() const { return m_projection.height; }

protected:
    // Called by GetProjection only when no explicit projection is set.
    Matrix4 MakeProjection(RenderDeviceBase& device) const override;

private:
    // Near, far, width and height; Load and the setters write the same fields MakeProjection
    // reads.
    OrthographicProjection m_projection;
    Matrix4 m_view;
};
