#pragma once

#include <string>
#include <utility>

#include "fakes/CallLog.h"
#include "game/match/play/ViewAnimation.h"

// An animation whose time, length and finished flag the test sets; Update and
// SetTime are written to a shared log ("<name> update", "<name> set time <t>")
// and change nothing else.
class RecordingViewAnimation : public ViewAnimation
{
public:
    float time = 0.0f;
    float length = 100.0f;
    bool finished = false;

    RecordingViewAnimation(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}

    bool IsFinished() const override { return finished; }
    void Update() override { m_log.push_back(m_name + " update"); }
    float GetLength() const override { return length; }
    float GetTime() const override { return time; }
    void SetTime(float seconds) override
    {
        time = seconds;
        m_log.push_back(m_name + " set time " + std::to_string(seconds));
    }

private:
    std::string m_name;
    CallLog& m_log;
};
