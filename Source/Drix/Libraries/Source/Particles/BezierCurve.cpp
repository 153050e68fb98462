#include "Particles/BezierCurve.h"

#include <cmath>
#include <cstdio>

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(BezierCurve, SerialisableObject, "BezierCurve")

namespace
{

// Consecutive control points whose y differ by no more than this keep a curve flat.
constexpr float kFlatTolerance = 0.00001f;
// The x search stops within this distance of the wanted parameter...
constexpr float kSearchTolerance = 0.01f;
// ...or after this many halvings, where the segment never gets that close.
constexpr int kSearchSteps = 64;
// The end of the span lies this far below the last control point's x, so the
// entry after the last one Evaluate computes is still in the table.
constexpr double kEndMargin = 1.1920928955078125e-05;
// Longer tables are taken for broken content.
constexpr float kMaxSampleCount = 1048576.0f;

Vector2 PointAt(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, float u)
{
    const float a = 1.0f - u;
    const float b0 = a * a * a;
    const float b1 = 3.0f * u * a * a;
    const float b2 = 3.0f * u * u * a;
    const float b3 = u * u * u;
    return Vector2{((p0.x * b0 + p1.x * b1) + p2.x * b2) + p3.x * b3,
                   ((p0.y * b0 + p1.y * b1) + p2.y * b2) + p3.y * b3};
}

// Halves [lower, upper] around the estimate u until the segment's x is
// within the tolerance of c; u follows the search for the caller's next one.
float SearchY(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, float c, float& u)
{
    float lower = u;
    float upper = 1.0f;
    Vector2 point = PointAt(p0, p1, p2, p3, u);
    for (int step = 0; step < kSearchSteps && std::fabs(point.x - c) >= kSearchTolerance; ++step)
    {
        if (point.x < c)
            lower = u;
        else
            upper = u;
        u = (lower + upper) * 0.5f;
        point = PointAt(p0, p1, p2, p3, u);
    }
    return point.y;
}

} // namespace

BezierCurve::BezierCurve(uint64_t id) : SerialisableObject(id), m_id(id) {}

void BezierCurve::OnLoaded(SerialisableScope*)
{
    Resample();
    m_loaded = true;
}

void BezierCurve::SetSampleInterval(float interval)
{
    m_sampleInterval = interval;
    m_sampleRate = 1.0f / interval;
    if (m_loaded)
        Resample();
}

void BezierCurve::SetControlPoints(const Vector<Vector2>& points)
{
    m_controlPoints = points;
    OnControlPointsChanged();
}

void BezierCurve::OnControlPointsChanged()
{
    if (m_controlPoints.IsEmpty())
    {
        m_startTime = 0.0f;
        m_endTime = 0.0f;
    }
    else
    {
        m_startTime = m_controlPoints[0].x;
        m_endTime = static_cast<float>(static_cast<double>(m_controlPoints[m_controlPoints.Size() - 1].x) -
                                       kEndMargin);
    }
    if (m_loaded)
        Resample();
}

bool BezierCurve::IsWellFormed() const
{
    const size_t n = m_controlPoints.Size();
    if (n == 0 || !(m_sampleInterval > 0.0f) || !std::isfinite(m_sampleRate))
        return false;
    for (size_t i = 1; i < n; ++i)
    {
        if (!(m_controlPoints[i].x >= m_controlPoints[i - 1].x))
            return false;
    }
    if (!(static_cast<float>(m_endTime - m_startTime) * m_sampleRate < kMaxSampleCount))
        return false;
    return m_constant || (n >= 4 && (n - 1) % 3 == 0);
}

void BezierCurve::AppendConstant(float y, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        m_samples.PushBack(y);
}

void BezierCurve::Resample()
{
    m_samples.Clear();
    const size_t n = m_controlPoints.Size();

    m_constant = true;
    for (size_t i = 1; i < n; ++i)
    {
        if (std::fabs(m_controlPoints[i].y - m_controlPoints[i - 1].y) > kFlatTolerance)
        {
            m_constant = false;
            break;
        }
    }

    const float firstY = n > 0 ? m_controlPoints[0].y : 0.0f;
    const float lastY = n > 0 ? m_controlPoints[n - 1].y : 0.0f;
    if (!IsWellFormed())
    {
        std::fprintf(stderr, "particles: curve %016llx breaks the curve limits; it is treated as constant\n",
                     static_cast<unsigned long long>(m_id));
        m_constant = true;
        m_samples.PushBack(firstY);
        m_samples.PushBack(firstY);
        m_startIndex = 0;
        return;
    }

    const int32_t count = static_cast<int32_t>((m_endTime - m_startTime) * m_sampleRate) + 1;
    if (m_samples.Capacity() < static_cast<size_t>(count))
        m_samples.Reserve(static_cast<size_t>(count));

    if (m_constant)
    {
        AppendConstant(firstY, count < 1 ? 1 : count);
    }
    else
    {
        float c = m_startTime;
        // Every entry Evaluate may read before the last one is sampled; the
        // accumulated parameter never adds more than one beyond them.
        const size_t limit = static_cast<size_t>(count) + 1;
        for (size_t start = 0; start + 3 < n && m_samples.Size() < limit; start += 3)
        {
            const Vector2& p0 = m_controlPoints[start];
            const Vector2& p1 = m_controlPoints[start + 1];
            const Vector2& p2 = m_controlPoints[start + 2];
            const Vector2& p3 = m_controlPoints[start + 3];
            float u = 0.0f;
            while (p0.x <= c && c <= p3.x && m_samples.Size() < limit)
            {
                m_samples.PushBack(SearchY(p0, p1, p2, p3, c, u));
                c += m_sampleInterval;
            }
        }
        // Where the accumulated parameter passed the last point early, the
        // missing entries hold the end value.
        while (m_samples.Size() < static_cast<size_t>(count))
            m_samples.PushBack(lastY);
    }
    m_samples.PushBack(lastY);
    m_startIndex = static_cast<int32_t>(m_sampleRate * m_startTime);
}

float BezierCurve::Evaluate(float t) const
{
    const size_t m = m_samples.Size();
    if (m < 2)
        return m == 1 ? m_samples[0] : 0.0f;
    const float d = std::fmin(std::fmax(t, m_startTime), m_endTime);
    float g = (d - m_startTime) * m_sampleRate;
    const float last = static_cast<float>(m - 2);
    // Broken content (a rate of infinity or NaN) stays at the table's ends.
    if (!(g > 0.0f))
        g = 0.0f;
    else if (!(g <= last + 1.0f))
        g = last + 1.0f;
    size_t i = g < last ? static_cast<size_t>(g) : m - 2;
    const float f = g - std::floor(g);
    return m_samples[i] + (m_samples[i + 1] - m_samples[i]) * f;
}

float BezierCurve::EvaluateAtIndex(int32_t index, float fraction) const
{
    const size_t m = m_samples.Size();
    if (m < 2)
        return m == 1 ? m_samples[0] : 0.0f;
    const int64_t wanted = static_cast<int64_t>(index) - m_startIndex;
    const int64_t i =
        wanted < static_cast<int64_t>(m) - 1 ? (wanted < 1 ? 0 : wanted) : static_cast<int64_t>(m) - 2;
    return m_samples[static_cast<size_t>(i)] +
           (m_samples[static_cast<size_t>(i) + 1] - m_samples[static_cast<size_t>(i)]) * fraction;
}

void BezierCurve::ClampSamples(float lo, float hi)
{
    for (float& s : m_samples)
        s = std::fmin(std::fmax(s, lo), hi);
}

void RegisterBezierCurveType()
{
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = BezierCurve::StaticType();
    type->AddProperty(MakeScalarProperty<&BezierCurve::GetSampleInterval, &BezierCurve::SetSampleInterval>(
        MakeStringId("SampleInterval").GetValue()));
    ArrayCallbacks<BezierCurve, Vector2> callbacks;
    callbacks.onChanged = [](BezierCurve* curve) { curve->OnControlPointsChanged(); };
    type->AddProperty(MakeArrayProperty<&BezierCurve::m_controlPoints>(
        MakeStringId("ControlPoints").GetValue(), callbacks));
}
