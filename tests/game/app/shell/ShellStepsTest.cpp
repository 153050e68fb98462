/*
 * Checks the exact order of the shell's steps: RunShell drives a RecordingShellSteps fake, which
 * logs each step's name in `calls`, and the fields set before the run pick the frame that quits,
 * exits, loses the device or changes the display mode, or make start-up meet a second copy or a
 * close while still starting. Each expected log is built by joining the start-up, frame and
 * shut-down lists below. The last test skips RunShell and calls RegisterConfigurationTypes itself
 * against a freshly created ClassRegistry.
 */
#include "game/app/shell/ShellSteps.h"

#include "Reflection/ClassRegistry.h"
#include "fakes/FakeAppSubsystems.h"
#include "fakes/RecordingShellSteps.h"
#include "game/app/shell/ConfigurationTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Calls = std::vector<std::string>;

// The whole start-up in call order; any step moved, added or dropped in RunShell fails every test
// that joins this list.
const Calls kStartUp = {"PinToFirstCpu",
                        "ClaimSingleInstance",
                        "InstallFatalErrorHandler",
                        "InitStore",
                        "StartFileSystem",
                        "CreateAudio",
                        "LoadStartupSettings",
                        "ParseCommandLine",
                        "CreateGpuResourceManagers",
                        "CreateRenderDevice",
                        "CreateDebugFont",
                        "RegisterWindowCallback",
                        "SetAspectRatio",
                        "CreateEngineManagers",
                        "RegisterConfigurationTypes",
                        "CreateParticleSystemAndCollisionShapes",
                        "CreateMessageLog",
                        "CreateSceneRenderer",
                        "CreateUiManager",
                        "CreateVideoPlayer",
                        "CreateApplication",
                        "ApplyLobbyToJoin",
                        "ClearBackBuffer"};

// One ordinary frame: update, render and present, then the pending file reads are completed and
// window messages pumped.
const Calls kFrame = {"RunStoreCallbacks", "UpdateApplication", "RenderApplication",
                      "PresentFrame",      "CompleteFileReads", "PumpMessages"};

// Shut-down as expected after the last frame of a quit or an exit request.
const Calls kShutDown = {"DestroyApplication",  "DestroyManagers",    "UnregisterWindowCallback",
                         "DestroyRenderDevice", "ShutdownFileSystem", "DestroyAudio",
                         "ShutdownStore"};

// Concatenates the lists in the order given, so Join({kStartUp, kFrame, kShutDown}) is the log of
// a run that quits in its first frame.
Calls Join(std::initializer_list<Calls> parts)
{
    Calls all;
    for (const Calls& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ShellSteps, StartsUpRunsFramesAndShutsDownInReverseOrderOnQuit)
{
    RecordingShellSteps steps;
    // The quit comes in frame 3 and that frame still runs in full: three frames, then shut-down.
    steps.quitIn = {3};
    EXPECT_EQ(RunShell(steps), 0);
    EXPECT_EQ(steps.calls, Join({kStartUp, kFrame, kFrame, kFrame, kShutDown}));
}

TEST(ShellSteps, TheApplicationsExitRequestEndsTheLoopLikeQuit)
{
    RecordingShellSteps steps;
    // An exit request in frame 2 gives two full frames and the same shut-down as a quit.
    steps.exitIn = {2};
    EXPECT_EQ(RunShell(steps), 0);
    EXPECT_EQ(steps.calls, Join({kStartUp, kFrame, kFrame, kShutDown}));
}

TEST(ShellSteps, ASecondCopyMakesNothingAndReturnsZero)
{
    RecordingShellSteps steps;
    // The single-instance claim fails: nothing after it runs, not even shut-down, and the result
    // is still 0.
    steps.firstCopy = false;
    EXPECT_EQ(RunShell(steps), 0);
    EXPECT_EQ(steps.calls, (Calls{"PinToFirstCpu", "ClaimSingleInstance"}));
}

TEST(ShellSteps, ClosingDuringStartUpEndsAtOnceWithoutTearingDown)
{
    RecordingShellSteps steps;
    // Quitting in frame 1 while still starting: that frame runs in full, then TerminateAtOnce
    // takes the place of the whole shut-down list.
    steps.stillStarting = true;
    steps.quitIn = {1};
    EXPECT_EQ(RunShell(steps), 0);
    EXPECT_EQ(steps.calls, Join({kStartUp, kFrame, {"TerminateAtOnce"}}));
}

TEST(ShellSteps, ALostDeviceIsRecoveredAndNothingIsDrawnPresentedOrCompleted)
{
    RecordingShellSteps steps;
    // Frames 1 and 2 lose the device; each calls RecoverDevice where rendering, presenting and
    // completing reads would be, and frame 3 runs normally and quits. The return value is not
    // checked here.
    steps.lostIn = {1, 2};
    steps.quitIn = {3};
    RunShell(steps);
    const Calls lostFrame = {"RunStoreCallbacks", "UpdateApplication", "RecoverDevice", "PumpMessages"};
    EXPECT_EQ(steps.calls, Join({kStartUp, lostFrame, lostFrame, kFrame, kShutDown}));
}

TEST(ShellSteps, AFrameThatChangesTheDisplayModeIsNotPresented)
{
    RecordingShellSteps steps;
    // In frame 1 the frame is rendered, but ChangeDisplayMode replaces both PresentFrame and
    // CompleteFileReads.
    steps.modeChangeIn = {1};
    steps.quitIn = {2};
    RunShell(steps);
    const Calls modeFrame = {"RunStoreCallbacks", "UpdateApplication", "RenderApplication",
                             "ChangeDisplayMode", "PumpMessages"};
    EXPECT_EQ(steps.calls, Join({kStartUp, modeFrame, kFrame, kShutDown}));
}

// Start-up makes every configuration type the content may hold known,
// the control bindings among them.
TEST(ShellSteps, StartUpRegistersTheConfigurationTypesOfTheContent)
{
    // The registry is created first and destroyed at the end, so no registered type carries over
    // to later tests.
    ClassRegistry::Create();
    FakeAppAudio audio;
    RegisterConfigurationTypes(audio);
    for (const char* type : {"input_controller_configuration", "PostProcessSettings", "CameraSettings"})
        EXPECT_NE(ClassRegistry::Get()->Find(MakeStringId(type).GetValue()), nullptr) << type;
    ClassRegistry::Destroy();
}

} // namespace
