#pragma once

#include <cstdint>

#include "Reflection/SerialisableObject.h"

// CameraSettings: the "CameraSettings" content object with the two shape
// parameters of the game camera's curve. A key the content leaves out keeps
// 0.0.
class CameraSettings : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(CameraSettings)

public:
    explicit CameraSettings(uint64_t id) : SerialisableObject(id) {}

    float GetCurveWidth() const { return m_curveWidth; }
    void SetCurveWidth(float width) { m_curveWidth = width; }
    float GetCurveDepth() const { return m_curveDepth; }
    void SetCurveDepth(float depth) { m_curveDepth = depth; }

private:
    float m_curveWidth = 0.0f;
    float m_curveDepth = 0.0f;
};

// Registers the class's creator and, once per process, its keys "CurveWidth"
// and "CurveDepth".
void RegisterCameraSettingsType();
