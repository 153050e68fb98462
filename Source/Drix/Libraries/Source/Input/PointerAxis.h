#pragma once

// A pointer axis: a value and the change its device reports for this frame.
// It keeps no previous value; the device writes the delta itself.
class PointerAxis
{
public:
    virtual float Value() const { return m_value; }
    virtual float Delta() const { return m_delta; }
    virtual ~PointerAxis() = default;

    void SetValue(float value) { m_value = value; }
    void SetDelta(float delta) { m_delta = delta; }

private:
    float m_value = 0.0f;
    float m_delta = 0.0f;
};
