#pragma once

#include "Math/Vector3.h"
#include "Rendering/Parameters/OrthographicCamera.h"

// An orthographic lens looking from a position at a target. Its view always follows
// position, target and up: SetView has no effect and the camera reads no
// block from the scene payload.
class OrthographicLookAtCamera : public OrthographicCamera
{
public:
    bool Load(ByteReader& reader) override;
    void SetView(const Matrix4&) override {}
    Matrix4 GetView() const override { return Matrix4::LookAt(m_position, m_target, m_up); }
    OwnerPtr<Camera> Clone() const override;

    void SetPosition(const Vector3& position) { m_position = position; }
    const Vector3& GetPosition() const { return m_position; }
    void SetTarget(const Vector3& target) { m_target = target; }
    const Vector3& GetTarget() const { return m_target; }
    void SetUp(const Vector3& up) { m_up = up; }
    const Vector3& GetUp() const { return m_up; }

private:
    Vector3 m_position{0.0f, 0.0f, -4.0f};
    Vector3 m_target{0.0f, 0.0f, 0.0f};
    Vector3 m_up{0.0f, 1.0f, 0.0f};
};
