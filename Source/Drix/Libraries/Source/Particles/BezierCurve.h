#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Math/Vector2.h"
#include "Reflection/SerialisableObject.h"

// A scalar function of one parameter, authored as a piecewise cubic Bezier
// curve (x is the parameter, y the value) and sampled once at a fixed step
// into a table, so that evaluating it costs a clamp and one interpolation.
//
// The control polygon starts with one point, then every segment adds two
// handles and its end point. Before OnLoaded a change of a key only stores
// the value (the loader may set the keys in any order); afterwards every
// change rebuilds the table at once.
//
// A curve that breaks the content limits (no point, a sample interval of 0 or
// less, a varying curve whose point count is not 3k + 1, or whose x decreases)
// is reported when it is sampled and treated as constant at its first point's
// y (0 without points), so evaluation never reads outside the table.
class BezierCurve : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(BezierCurve)

public:
    // The single-precision value nearest 1/60, and its single-precision reciprocal.
    static constexpr float kDefaultSampleInterval = 0.016666668f;
    static constexpr float kDefaultSampleRate = 59.999996f;

    explicit BezierCurve(uint64_t id);

    void OnLoaded(SerialisableScope* scope) override;

    // The value at parameter t, clamped to the curve's span.
    float Evaluate(float t) const;
    // The value at a global sample index (trunc(t * rate)) and a fraction of a
    // step, for callers that share one index among many curves; indices
    // outside the table use its first or last two entries.
    float EvaluateAtIndex(int32_t index, float fraction) const;

    float GetSampleInterval() const { return m_sampleInterval; }
    void SetSampleInterval(float interval);
    const Vector<float>& GetSamples() const { return m_samples; }
    int32_t GetStartIndex() const { return m_startIndex; }
    bool IsConstant() const { return m_constant; }

    const Vector<Vector2>& GetControlPoints() const { return m_controlPoints; }
    void SetControlPoints(const Vector<Vector2>& points);
    void OnControlPointsChanged();

    // Clamps every table entry to [lo, hi].
    void ClampSamples(float lo, float hi);
    // Rebuilds the table, the constant flag and the start index.
    void Resample();

private:
    friend void RegisterBezierCurveType();

    bool IsWellFormed() const;
    void AppendConstant(float y, int32_t count);

    uint64_t m_id;
    Vector<Vector2> m_controlPoints;
    Vector<float> m_samples;
    float m_sampleInterval = kDefaultSampleInterval;
    float m_sampleRate = kDefaultSampleRate;
    bool m_loaded = false;
    bool m_constant = false;
    float m_startTime = 0.0f;
    float m_endTime = 0.0f;
    int32_t m_startIndex = 0;
};

// The keys "SampleInterval" and "ControlPoints", once per process.
void RegisterBezierCurveType();
