/*
 * Holds one axis's current value, its value at the start of the frame and its nominal range; the
 * device's frame start copies the value into the previous one before the poll writes a new value.
 */
#pragma once

// A device axis with a descriptive range: SetValue does not clamp.
class InputAxis
{
public:
    InputAxis(float initial, float min, float max)
        : m_value(initial), m_previous(initial), m_min(min), m_max(max)
    {
    }
    virtual float Value() const { return m_value; }
    virtual float Previous() const { return m_previous; }
    virtual float Min() const { return m_min; }
    virtual float Max() const { return m_max; }
    virtual ~InputAxis() = default;

    void SetValue(float value) { m_value = value; }
    void StorePrevious() { m_previous = m_value; }

private:
    float m_value;
    float m_previous;
    float m_min;
    float m_max;
};
