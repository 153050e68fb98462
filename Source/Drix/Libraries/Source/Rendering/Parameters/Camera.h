#pragma once
// The camera parameters the renderer draws with: a view and a projection.
// The scene's camera nodes own one; the renderer's shadow camera is one it
// makes itself.

#include "Core/ByteReader.h"
#include "Core/OwnerPtr.h"
#include "Math/Matrix4.h"

class RenderDeviceBase;

class Camera
{
public:
    virtual ~Camera() = default;

    // Reads the camera's block of the scene payload; false (and the camera
    // unchanged) when the block is short.
    virtual bool Load(ByteReader& reader) = 0;
    virtual void SetView(const Matrix4& view) = 0;
    virtual Matrix4 GetView() const = 0;
    // The explicit projection when one is set, else the lens's own.
    Matrix4 GetProjection(RenderDeviceBase& device) const;
    virtual void SetNear(float zNear) = 0;
    virtual float GetNear() const = 0;
    virtual void SetFar(float zFar) = 0;
    virtual float GetFar() const = 0;
    virtual OwnerPtr<Camera> Clone() const = 0;

    // A projection that replaces the lens's (a fitted shadow projection, for
    // one): flagged as set until cleared. Clone copies it; Load leaves it.
    void SetExplicitProjection(const Matrix4& projection)
    {
        m_explicitProjection = projection;
        m_hasExplicitProjection = true;
    }
    void ClearExplicitProjection() { m_hasExplicitProjection = false; }
    bool HasExplicitProjection() const { return m_hasExplicitProjection; }

protected:
    Camera() = default;
    // Clones copy every field, the explicit projection included.
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;

    virtual Matrix4 MakeProjection(RenderDeviceBase& device) const = 0;

private:
    Matrix4 m_explicitProjection;
    bool m_hasExplicitProjection = false;
};
