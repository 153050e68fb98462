#pragma once

#include <string>
#include <vector>

#include "game/progress/tutorial/TutorialHud.h"

// A tutorial script's HUD that records what it was asked, one line a call:
// "task <task>|<title>|<steps>", "panel <0/1>", "panel start",
// "completed <0/1>", "completed start", "result <label> <count>/<max>",
// "result <0/1>", "result start", "result repeat", "fail <text>",
// "sound <name>". The lines go to a log the test keeps, so they outlive the
// script that owns the HUD.
class RecordingTutorialHud final : public TutorialHud
{
public:
    explicit RecordingTutorialHud(std::vector<std::string>& log) : m_log(log) {}

    void SetTaskTexts(const String& task, const String& howToTitle, const String& howToSteps) override
    {
        Note("task " + Text(task) + "|" + Text(howToTitle) + "|" + Text(howToSteps));
    }
    void SetTutorialPanelVisible(bool visible) override
    {
        Note(std::string("panel ") + (visible ? "1" : "0"));
    }
    void PlayTutorialPanel() override { Note("panel start"); }
    void SetTutorialCompletedVisible(bool visible) override
    {
        Note(std::string("completed ") + (visible ? "1" : "0"));
    }
    void PlayTutorialCompleted() override { Note("completed start"); }
    void ShowTaskResult(const String& label, uint32_t count, uint32_t maximum) override
    {
        Note("result " + Text(label) + " " + std::to_string(count) + "/" + std::to_string(maximum));
    }
    void SetTaskResultVisible(bool visible) override { Note(std::string("result ") + (visible ? "1" : "0")); }
    void PlayTaskResultStart() override { Note("result start"); }
    void PlayTaskResultRepeat() override { Note("result repeat"); }
    void ShowFailPopup(const String& text) override { Note("fail " + Text(text)); }
    void PlaySound(const char* name) override { Note(std::string("sound ") + name); }

private:
    static std::string Text(const String& text) { return text.CStr(); }
    void Note(const std::string& line) { m_log.push_back(line); }

    std::vector<std::string>& m_log;
};
