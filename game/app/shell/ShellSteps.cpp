#include "game/app/shell/ShellSteps.h"

namespace
{

void StartUp(ShellSteps& steps)
{
    steps.InstallFatalErrorHandler();
    steps.InitStore();
    steps.StartFileSystem();
    steps.CreateAudio();
    steps.LoadStartupSettings();
    steps.ParseCommandLine();
    steps.CreateGpuResourceManagers();
    steps.CreateRenderDevice();
    steps.CreateDebugFont();
    steps.RegisterWindowCallback();
    steps.SetAspectRatio();
    steps.CreateEngineManagers();
    steps.RegisterConfigurationTypes();
    steps.CreateParticleSystemAndCollisionShapes();
    steps.CreateMessageLog();
    steps.CreateSceneRenderer();
    steps.CreateUiManager();
    steps.CreateVideoPlayer();
    steps.CreateApplication();
    steps.ApplyLobbyToJoin();
    steps.ClearBackBuffer();
}

// One iteration; false when the loop ends.
bool RunFrame(ShellSteps& steps)
{
    steps.RunStoreCallbacks();
    steps.UpdateApplication();
    if (steps.IsDeviceLost())
    {
        // Nothing is drawn, presented or completed while the device is lost.
        steps.RecoverDevice();
    }
    else
    {
        steps.RenderApplication();
        // A frame in which the display mode changes is not presented.
        if (!steps.ApplyDisplayMode())
        {
            steps.PresentFrame();
            steps.CompleteFileReads();
        }
    }
    if (!steps.PumpMessages())
        return false;
    return !steps.IsExitRequested();
}

void ShutDown(ShellSteps& steps)
{
    steps.DestroyApplication();
    steps.DestroyManagers();
    steps.UnregisterWindowCallback();
    steps.DestroyRenderDevice();
    steps.ShutdownFileSystem();
    steps.DestroyAudio();
    steps.ShutdownStore();
}

} // namespace

int RunShell(ShellSteps& steps)
{
    steps.PinToFirstCpu();
    if (!steps.ClaimSingleInstance())
        return 0;
    StartUp(steps);
    while (RunFrame(steps))
    {
    }
    if (steps.IsStillStarting())
    {
        // Nothing of start-up may be waited for or torn down half-made.
        steps.TerminateAtOnce();
        return 0;
    }
    ShutDown(steps);
    return 0;
}
