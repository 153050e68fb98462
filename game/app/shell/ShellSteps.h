#pragma once

// The steps of the game process, in the words of its start-up, main loop and
// shut-down. RunShell calls them in their fixed order; the game's own steps
// (SystemShell) do the work, tests record the order.
class ShellSteps
{
public:
    virtual ~ShellSteps() = default;

    // Start-up, in this order.
    virtual void PinToFirstCpu() = 0;
    // False when another copy runs (it has been asked to come forward).
    virtual bool ClaimSingleInstance() = 0;
    virtual void InstallFatalErrorHandler() = 0;
    virtual void InitStore() = 0;
    virtual void StartFileSystem() = 0;
    virtual void CreateAudio() = 0;
    virtual void LoadStartupSettings() = 0;
    virtual void ParseCommandLine() = 0;
    virtual void CreateGpuResourceManagers() = 0;
    virtual void CreateRenderDevice() = 0;
    virtual void CreateDebugFont() = 0;
    virtual void RegisterWindowCallback() = 0;
    virtual void SetAspectRatio() = 0;
    // Material, animation, scene, serialisable-object, string-table and input managers.
    virtual void CreateEngineManagers() = 0;
    virtual void RegisterConfigurationTypes() = 0;
    virtual void CreateParticleSystemAndCollisionShapes() = 0;
    virtual void CreateMessageLog() = 0;
    virtual void CreateSceneRenderer() = 0;
    virtual void CreateUiManager() = 0;
    virtual void CreateVideoPlayer() = 0;
    virtual void CreateApplication() = 0;
    virtual void ApplyLobbyToJoin() = 0;
    virtual void ClearBackBuffer() = 0;

    // One iteration of the main loop.
    virtual void RunStoreCallbacks() = 0;
    virtual void UpdateApplication() = 0;
    virtual bool IsDeviceLost() = 0;
    // Resets a lost device when it can be reset, otherwise sleeps 10 ms.
    virtual void RecoverDevice() = 0;
    virtual void RenderApplication() = 0;
    // Takes a full-screen toggle request and applies a pending display-mode
    // change; true when the mode was changed this iteration.
    virtual bool ApplyDisplayMode() = 0;
    // Presents and clears when the application drew this iteration.
    virtual void PresentFrame() = 0;
    virtual void CompleteFileReads() = 0;
    // Handles the queued window messages; false once the quit message came.
    virtual bool PumpMessages() = 0;
    virtual bool IsExitRequested() = 0;

    // Shut-down, in this order (after the start-up test).
    virtual bool IsStillStarting() = 0;
    // Ends the process at once with status 0 (tests: records and returns).
    virtual void TerminateAtOnce() = 0;
    virtual void DestroyApplication() = 0;
    // Video player, settings, UI manager, scene renderer, message log,
    // collision shapes, particle system, input, string-table, serialisable,
    // scene, animation and material managers, debug font.
    virtual void DestroyManagers() = 0;
    virtual void UnregisterWindowCallback() = 0;
    // The render device (its pools first), then the GPU resource managers.
    virtual void DestroyRenderDevice() = 0;
    virtual void ShutdownFileSystem() = 0;
    virtual void DestroyAudio() = 0;
    virtual void ShutdownStore() = 0;
};

// Runs the process through the steps: start-up, the main loop until the quit
// message or the application's exit request, then shut-down, or the
// immediate end when the application is still starting. Returns the exit
// status (0).
int RunShell(ShellSteps& steps);
