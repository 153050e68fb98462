/*
 * Stands in for the application shell's steps in tests, so a test can check the order of startup,
 * loop and shutdown. Every step that acts appends its own name to calls. Queries answer from the
 * public fields. The loop queries (device lost, display mode, quit, exit) answer true only when
 * iteration is one of the numbers in their lists. iteration advances only inside
 * UpdateApplication, so a loop test reads calls against the iteration in which each entry was
 * made.
 */
#pragma once

#include "game/app/shell/ShellSteps.h"

#include <string>
#include <vector>

// Shell steps that record their names in call order. The loop's answers are
// scripted per iteration: the device is lost, the display mode changes, the
// quit message comes or the application asks to exit in the given iterations
// (counted from 1 at each UpdateApplication).
class RecordingShellSteps final : public ShellSteps
{
public:
    void PinToFirstCpu() override { Note("PinToFirstCpu"); }
    // Logged before answering, so calls shows the check even when firstCopy is false and the shell
    // stops there.
    bool ClaimSingleInstance() override
    {
        Note("ClaimSingleInstance");
        return firstCopy;
    }
    void InstallFatalErrorHandler() override { Note("InstallFatalErrorHandler"); }
    void InitStore() override { Note("InitStore"); }
    void StartFileSystem() override { Note("StartFileSystem"); }
    void CreateAudio() override { Note("CreateAudio"); }
    void LoadStartupSettings() override { Note("LoadStartupSettings"); }
    void ParseCommandLine() override { Note("ParseCommandLine"); }
    void CreateGpuResourceManagers() override { Note("CreateGpuResourceManagers"); }
    void CreateRenderDevice() override { Note("CreateRenderDevice"); }
    void CreateDebugFont() override { Note("CreateDebugFont"); }
    void RegisterWindowCallback() override { Note("RegisterWindowCallback"); }
    void SetAspectRatio() override { Note("SetAspectRatio"); }
    void CreateEngineManagers() override { Note("CreateEngineManagers"); }
    void RegisterConfigurationTypes() override { Note("RegisterConfigurationTypes"); }
    void CreateParticleSystemAndCollisionShapes() override { Note("CreateParticleSystemAndCollisionShapes"); }
    void CreateMessageLog() override { Note("CreateMessageLog"); }
    void CreateSceneRenderer() override { Note("CreateSceneRenderer"); }
    void CreateUiManager() override { Note("CreateUiManager"); }
    void CreateVideoPlayer() override { Note("CreateVideoPlayer"); }
    void CreateApplication() override { Note("CreateApplication"); }
    void ApplyLobbyToJoin() override { Note("ApplyLobbyToJoin"); }
    void ClearBackBuffer() override { Note("ClearBackBuffer"); }

    void RunStoreCallbacks() override { Note("RunStoreCallbacks"); }
    // Counts before logging, so the first UpdateApplication starts iteration 1. Every query made
    // after it, up to the next update, belongs to that iteration. Queries made before any update
    // see iteration 0.
    void UpdateApplication() override
    {
        ++iteration;
        Note("UpdateApplication");
    }
    // Not logged. Only RecoverDevice shows in calls, so a lost device appears as that entry alone.
    bool IsDeviceLost() override { return In(lostIn); }
    void RecoverDevice() override { Note("RecoverDevice"); }
    void RenderApplication() override { Note("RenderApplication"); }
    // Logs under the name "ChangeDisplayMode", and only in scripted iterations. Iterations without
    // a change leave no entry.
    bool ApplyDisplayMode() override
    {
        if (!In(modeChangeIn))
            return false;
        Note("ChangeDisplayMode");
        return true;
    }
    void PresentFrame() override { Note("PresentFrame"); }
    void CompleteFileReads() override { Note("CompleteFileReads"); }
    // Logged on every call. It answers false, meaning the quit message came, only in the
    // iterations listed in quitIn.
    bool PumpMessages() override
    {
        Note("PumpMessages");
        return !In(quitIn);
    }
    // Not logged, like the other pure queries, so calls holds only steps that act.
    bool IsExitRequested() override { return In(exitIn); }

    // Answers the same on every call, with no tie to iteration.
    bool IsStillStarting() override { return stillStarting; }
    void TerminateAtOnce() override { Note("TerminateAtOnce"); }
    void DestroyApplication() override { Note("DestroyApplication"); }
    void DestroyManagers() override { Note("DestroyManagers"); }
    void UnregisterWindowCallback() override { Note("UnregisterWindowCallback"); }
    void DestroyRenderDevice() override { Note("DestroyRenderDevice"); }
    void ShutdownFileSystem() override { Note("ShutdownFileSystem"); }
    void DestroyAudio() override { Note("DestroyAudio"); }
    void ShutdownStore() override { Note("ShutdownStore"); }

    bool firstCopy = true;
    bool stillStarting = false;
    // Each of these four lists holds 1-based iteration numbers. An empty list never matches, and a
    // repeated number matches as once.
    std::vector<int> lostIn;
    std::vector<int> modeChangeIn;
    std::vector<int> quitIn;
    std::vector<int> exitIn;
    // Public so a test can start or reset the count. Only UpdateApplication moves it.
    int iteration = 0;
    std::vector<std::string> calls;

private:
    void Note(const char* name) { calls.emplace_back(name); }
    // Linear scan of the scripted list. For example, with exitIn = {3}, IsExitRequested is false
    // in iterations 1 and 2 and true once UpdateApplication has run a third time.
    bool In(const std::vector<int>& iterations) const
    {
        for (int i : iterations)
            if (i == iteration)
                return true;
        return false;
    }
};
