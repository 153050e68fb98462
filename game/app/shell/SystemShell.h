/*
 * SystemShell is the game's concrete ShellSteps, with overrides in three groups: start-up steps,
 * per-frame steps and shut-down steps. It owns what those steps share: the command-line text and
 * data folder, the parsed settings and command line, the device and display-mode settings, and the
 * frame statistics. It also owns the video player, UI manager, render device, scene renderer and
 * application object, each through an OwnerPtr. Scripted input reaches match tiles and UI rows
 * through the static FindScriptTarget.
 */
#pragma once

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "game/app/AppFacade.h"
#include "game/app/shell/FrameStatistics.h"
#include "game/app/shell/GameSubsystems.h"
#include "game/app/shell/ShellSteps.h"
#include "game/app/startup/GameStartupContent.h"
#include "game/app/startup/StartupCommandLine.h"
#include "game/app/startup/StartupSettings.h"
#include "game/app/system/DisplayModeRequest.h"
#include "game/audio/video/VideoPlayerInterface.h"
#include "game/progress/GameSettingsFile.h"
#include "game/ui/UiManager.h"

#include <string_view>

namespace Platform
{
struct Point;
}

// The game's own start-up, main loop and shut-down steps: the real platform,
// engine managers, render device, application object and the game's
// subsystems (GameSubsystems).
class SystemShell final : public ShellSteps
{
public:
    // commandLine: the arguments as one text; dataFolder: where the content
    // package is.
    SystemShell(const String& commandLine, const String& dataFolder);
    ~SystemShell() override;

    void PinToFirstCpu() override;
    bool ClaimSingleInstance() override;
    void InstallFatalErrorHandler() override;
    void InitStore() override;
    void StartFileSystem() override;
    void CreateAudio() override;
    void LoadStartupSettings() override;
    void ParseCommandLine() override;
    void CreateGpuResourceManagers() override;
    void CreateRenderDevice() override;
    void CreateDebugFont() override;
    void RegisterWindowCallback() override;
    void SetAspectRatio() override;
    void CreateEngineManagers() override;
    void RegisterConfigurationTypes() override;
    void CreateParticleSystemAndCollisionShapes() override;
    void CreateMessageLog() override;
    void CreateSceneRenderer() override;
    void CreateUiManager() override;
    void CreateVideoPlayer() override;
    void CreateApplication() override;
    void ApplyLobbyToJoin() override;
    void ClearBackBuffer() override;

    void RunStoreCallbacks() override;
    void UpdateApplication() override;
    bool IsDeviceLost() override;
    void RecoverDevice() override;
    void RenderApplication() override;
    bool ApplyDisplayMode() override;
    void PresentFrame() override;
    void CompleteFileReads() override;
    bool PumpMessages() override;
    bool IsExitRequested() override;

    bool IsStillStarting() override;
    void TerminateAtOnce() override;
    void DestroyApplication() override;
    void DestroyManagers() override;
    void UnregisterWindowCallback() override;
    void DestroyRenderDevice() override;
    void ShutdownFileSystem() override;
    void DestroyAudio() override;
    void ShutdownStore() override;

private:
    // Gives null while no render device owner exists, so callers must check it before any device
    // is created or after it is gone.
    RenderDevice* Device() const { return m_device ? m_device->Get() : nullptr; }
    // Where scripted input clicks a named target: a tile of the running
    // match ("tile <index>", "own tile <index>") or a button of the UI movies.
    static bool FindScriptTarget(void* shell, std::string_view target, Platform::Point& client);
    // With ownOnly set only the local side's tiles count, as for the "own tile <index>" form.
    bool FindTileOnScreen(std::string_view index, bool ownOnly, Platform::Point& client);
    bool FindDebugRow(std::string_view id, Platform::Point& client);
    void OpenDeveloperMenuOnKey();

    String m_commandLineText;
    String m_dataFolder;
    StartupSettings m_settings;
    DisplaySize m_desktop{640, 480};
    StartupCommandLine m_commandLine{};
    DeviceSettings m_deviceSettings;
    DisplayModeRequest m_displayMode;
    FrameStatistics m_frameStatistics;

    GameSettingsFile m_settingsStorage{0, 0};
    GameStartupContent m_content;
    GameSubsystems m_subsystems;
    // After the destructor body these members are destroyed in reverse order: m_app first, then
    // the scene renderer, device, UI manager and video player.
    OwnerPtr<VideoPlayerInterface> m_videoPlayer;
    OwnerPtr<UiManager> m_ui;
    OwnerPtr<RenderDeviceOwner> m_device;
    OwnerPtr<SceneRenderer> m_sceneRenderer;
    OwnerPtr<AppFacade> m_app;
};
