#pragma once

#include <string>
#include <vector>

#include "Core/DelayedCallbacks.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/MatchTestContext.h"
#include "fakes/RecordingTutorialHud.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/progress/tutorial/TutorialProfile.h"

// The running tutorial match as a script reaches it: records the pages it
// opens ("info <frame>", "warning <text>"), the level changes ("restart",
// "next level") and sub-states ("sub state <n>"); runs the script's delayed
// calls on a fake clock; its application's menu records sounds and pages.
class ScriptContext : public MatchTestContext
{
public:
    std::vector<std::string> calls;
    DelayedCallbacks callbacks;
    FakeMatchApplication app;
    uint32_t levelIndex = 0;

    ScriptContext() { gameMode = kGameModeTutorial; }

    bool OpenContinuePopup() override
    {
        calls.push_back(std::string("info ") + match->GetContinuePopupText().CStr());
        return true;
    }
    bool OpenTutorialFailPopup() override
    {
        calls.push_back(std::string("warning ") + match->GetFailPopupText().CStr());
        return true;
    }
    void RestartLevel() override { calls.push_back("restart"); }
    void StartNextLevel() override { calls.push_back("next level"); }
    void SetSubState(uint32_t state) override { calls.push_back("sub state " + std::to_string(state)); }
    DelayedCallbacks* GetDelayedCallbacks() override { return &callbacks; }
    MatchApplication* GetApp() override { return &app; }
    uint32_t GetLevelIndex() const override { return levelIndex; }
};

// A profile whose progress record and saves the test controls: a save that
// starts keeps its callback until the test ends it.
class FakeTutorialProfile : public TutorialProfile
{
public:
    bool hasRecord = true;
    int32_t progress = 0;
    bool saveStarts = true;
    SharedPtr<DelayedCallback> pendingSave;
    int saves = 0;

    bool GetTutorialProgress(int32_t& out) const override
    {
        out = progress;
        return hasRecord;
    }
    void SetTutorialProgress(int32_t value) override { progress = value; }
    bool SaveProgress(const SharedPtr<DelayedCallback>& saved) override
    {
        ++saves;
        if (saveStarts)
            pendingSave = saved;
        return saveStarts;
    }
    void EndSave()
    {
        SharedPtr<DelayedCallback> saved = pendingSave;
        pendingSave = SharedPtr<DelayedCallback>();
        if (saved)
            saved->Invoke();
    }
};

// Runs the delayed calls due after seconds more of match time.
inline void Elapse(ScriptContext& context, FakeClock& clock, double seconds)
{
    clock.Advance(seconds);
    context.callbacks.Update();
}
