/*
 * Carries out each ShellSteps step for the real process by calling the platform and engine
 * functions and holding what those calls create. The members it owns are the device, the scene
 * renderer, the UI, the video player and the application. Later steps read what earlier ones
 * stored: the settings feed the command-line defaults, both feed the device settings, the device
 * feeds the aspect ratio and the managers, and the application is needed by every main-loop step.
 * Shut-down releases the objects in roughly the reverse order. When an input script is open,
 * FindScriptTarget and its helpers turn the script's target names into client-area points.
 */
#include "game/app/shell/SystemShell.h"

#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Collision/CollisionShapeManager.h"
#include "Content/ContentTargets.h"
#include "Core/CommandLine.h"
#include "Core/Format.h"
#include "Core/MessageLog.h"
#include "Core/PausableTimer.h"
#include "DebugText/DebugText.h"
#include "FileSystem/FileSystem.h"
#include "Input/InputManager.h"
#include "Particles/ParticleEffectFactory.h"
#include "Particles/ParticleLibrary.h"
#include "Reflection/ClassRegistry.h"
#include "Rendering/FramePassScope.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Parameters/DefaultAspectRatio.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Resources/SerialisableManager.h"
#include "Resources/StringTableManager.h"
#include "Scene/SceneManager.h"
#include "game/app/input/AppInputController.h"
#include "game/app/shell/ConfigurationTypes.h"
#include "game/app/system/FatalErrorReport.h"
#include "game/app/system/PlatformServices.h"
#include "game/app/system/ShellWindowMessages.h"
#include "game/app/system/SingleInstance.h"
#include "game/audio/AudioFacade.h"
#include "game/audio/video/VideoPlayback.h"
#include "game/match/board/MapGrid.h"
#include "game/match/turns/DebugPage.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/KitUiManager.h"
#include "game/ui/MenuManager.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/os/ProcessExit.h"
#include "platform/os/ProcessorAffinity.h"
#include "platform/os/SingleInstanceGuard.h"
#include "platform/store/OnlinePlatform.h"
#include "platform/store/Store.h"
#include "platform/uikit/UiKit.h"
#include "platform/window/Display.h"
#include "platform/window/InputScript.h"
#include "platform/window/MessagePump.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowMessages.h"

#include <cstdio>
#include <time.h>

namespace
{

constexpr const char* kWindowTitle = "Vantorr";
// Passed to the device settings as the window's icon resource id.
constexpr uint32_t kWindowIcon = 108;
// The first platform resource tag names the root package.
constexpr const char* kPlatformResourceTag = "DrixResourcePC_Windows";

// The interface modes that take no clicks: the waiting state of other
// players' turns and the observer's.
constexpr uint32_t kObserverMode = 10;
// The developer menu's entry in every match's mode table, and the action F11
// is bound to that nothing else asks about.
constexpr uint32_t kDeveloperMenuMode = 6;
constexpr uint32_t kActionDeveloperMenu = 69;

} // namespace

SystemShell::SystemShell(const String& commandLine, const String& dataFolder)
    : m_commandLineText(commandLine), m_dataFolder(dataFolder), m_content(dataFolder),
      m_subsystems(m_content, dataFolder)
{
    // Given at construction so the settings host exists with this request before CreateMenuManager
    // runs.
    m_subsystems.SetDisplayModeRequest(&m_displayMode);
}

SystemShell::~SystemShell() = default;

// Buttons of the UI movies are named by the end of their path; the click
// lands on the button's centre.
bool SystemShell::FindScriptTarget(void* shell, std::string_view target, Platform::Point& client)
{
    // shell is the pointer registered along with this finder in CreateUiManager, so it is always
    // this SystemShell.
    auto& self = *static_cast<SystemShell*>(shell);
    constexpr std::string_view kTile = "tile ";
    constexpr std::string_view kOwnTile = "own tile ";
    constexpr std::string_view kDebugRow = "debugRow";
    // Prefixes are tested in order; for example "tile 42" goes to FindTileOnScreen with "42", and
    // "own tile 7" fails the first test and matches the second.
    if (target.substr(0, kTile.size()) == kTile)
        return self.FindTileOnScreen(target.substr(kTile.size()), false, client);
    if (target.substr(0, kOwnTile.size()) == kOwnTile)
        return self.FindTileOnScreen(target.substr(kOwnTile.size()), true, client);
    if (target.substr(0, kDebugRow.size()) == kDebugRow)
        return self.FindDebugRow(target.substr(kDebugRow.size()), client);
    auto* ui = static_cast<KitUiManager*>(self.m_ui.Get());
    // A switched-off menu is neither drawn nor fed input, so its last page's
    // buttons are not there to be clicked.
    const MenuManager* menu = self.m_app ? self.m_app->GetMenuManager() : nullptr;
    // The "menu" subtree is skipped only while a menu exists and is switched off; otherwise
    // nothing is skipped.
    const std::string_view skipped = menu != nullptr && !menu->IsActive() ? "menu" : "";
    // The menus' large dialog ("Saving…", a question) takes the clicks while
    // it shows: the page's buttons under it are not there to be clicked.
    constexpr std::string_view kModalDialog = "frmLargeCustomDialog";
    float x = 0.0f;
    float y = 0.0f;
    // Fails when there is no UI yet or the kit finds no clickable point outside the skipped
    // subtree and the modal dialog's cover.
    if (ui == nullptr || !ui->GetKit().FindClickPoint(target, x, y, skipped, kModalDialog))
        return false;
    // The float coordinates are truncated toward zero.
    client = Platform::Point{static_cast<int>(x), static_cast<int>(y)};
    return true;
}

// A tile is there to be clicked while the local player's turn takes input
// (a player mode is current) and the tile shows in the window; an "own" tile
// only while it belongs to that player. The click lands on the tile's centre.
bool SystemShell::FindTileOnScreen(std::string_view index, bool ownOnly, Platform::Point& client)
{
    GameContext* match = m_app ? m_app->GetPlayState() : nullptr;
    InterfaceModeTable* modes = match != nullptr ? match->GetInterfaceModes() : nullptr;
    // No tiles are clickable without a play state and an enabled mode table, or while the pause
    // menu is open.
    if (modes == nullptr || !modes->IsEnabled() || match->IsPauseMenuOpen())
        return false;
    const uint32_t mode = modes->GetCurrentIndex();
    if (mode == InterfaceModeTable::kWaitingMode || mode == kObserverMode)
        return false;
    uint32_t tileIndex = 0;
    for (const char digit : index)
    {
        // Only decimal digits are accepted. The bound check runs before each new digit, so the
        // largest value that can pass is 1000 × 10 + 9 = 10009, far below uint32 overflow.
        if (digit < '0' || digit > '9' || tileIndex > 1000)
            return false;
        // For example, "42" gives 4 after the first digit and 42 after the second.
        tileIndex = tileIndex * 10 + static_cast<uint32_t>(digit - '0');
    }
    if (ownOnly)
    {
        const MatchFacade* facade = match->GetMatch();
        const MapGrid* grid = facade != nullptr ? facade->GetMapGrid() : nullptr;
        // The index is checked against the tile count before TileByIndex is called; an index out
        // of range gives no tile.
        const Tile* tile =
            grid != nullptr && tileIndex < grid->GetTileCount() ? grid->TileByIndex(tileIndex) : nullptr;
        // The current player's number is cast to signed to match the owner field.
        if (tile == nullptr || tile->GetOwner() != static_cast<int32_t>(facade->GetCurrentPlayer()))
            return false;
    }
    float u = 0.0f;
    float v = 0.0f;
    const Platform::NativeWindow* window = Platform::NativeWindow::First();
    // An empty index got through the digit loop as 0, so it is rejected here.
    if (index.empty() || window == nullptr ||
        !m_subsystems.GetWorldViews().ProjectTileCentre(*match, tileIndex, u, v))
        return false;
    const Platform::Point size = window->GetClientSize();
    // u and v are fractions of the client area; for example, u = 0.5 in a 1280-wide window gives x
    // = 640.
    client = Platform::Point{static_cast<int>(u * static_cast<float>(size.x)),
                             static_cast<int>(v * static_cast<float>(size.y))};
    return true;
}

// "debugRow<id>", a row of the developer menu, is there while the menu's
// page shows with its cursor on the row of that id (one word, so that a key
// line can wait for it); nothing is clicked, so it places at the window's
// corner.
bool SystemShell::FindDebugRow(std::string_view id, Platform::Point& client)
{
    GameContext* match = m_app ? m_app->GetPlayState() : nullptr;
    const MatchFacade* facade = match != nullptr ? match->GetMatch() : nullptr;
    const SharedPtr<DebugPage> page = facade != nullptr ? facade->GetDebugPage() : SharedPtr<DebugPage>();
    // At most three digits are allowed, so the wanted id is 0–999 and cannot overflow.
    if (!page || id.empty() || id.size() > 3)
        return false;
    int32_t wanted = 0;
    for (const char digit : id)
    {
        if (digit < '0' || digit > '9')
            return false;
        wanted = wanted * 10 + (digit - '0');
    }
    if (page->GetSelectedId() != wanted)
        return false;
    // The point returned for a debug row is always the window's corner.
    client = Platform::Point{0, 0};
    return true;
}

// --- Start-up --------------------------------------------------------------

void SystemShell::PinToFirstCpu()
{
    Platform::PinToFirstCpu();
}

bool SystemShell::ClaimSingleInstance()
{
    // A copy started by an invitation while another runs hands the lobby to
    // that copy; the rest of the command line is read later.
    CommandLine::Parse(m_commandLineText.CStr());
    uint64_t lobby = 0;
    // lobby stays 0 when the command line names none.
    ReadLobbyToJoin(lobby);
    return ::ClaimSingleInstance(lobby);
}

void SystemShell::InstallFatalErrorHandler()
{
    ::InstallFatalErrorHandler();
}

void SystemShell::InitStore()
{
    ::InitStore();
}

void SystemShell::StartFileSystem()
{
    FileSystem::Init();
}

void SystemShell::CreateAudio()
{
    AudioCreate();
}

void SystemShell::LoadStartupSettings()
{
    Platform::Point desktop;
    // If the desktop size cannot be read, m_desktop keeps its earlier value.
    if (Platform::GetDesktopSize(desktop))
        m_desktop = DisplaySize{static_cast<uint32_t>(desktop.x), static_cast<uint32_t>(desktop.y)};
    m_settingsStorage.SetStore(GetStore());
    m_settings = ::LoadStartupSettings(m_settingsStorage, m_desktop);
    // The profile starts from the settings read; without a file, from the
    // defaults at the desktop's size.
    GameSettings settings = m_settingsStorage.GetSettings();
    // With no settings file, the profile's resolution is the desktop size rather than the stored
    // default.
    if (!m_settings.fromFile)
        settings.SetResolution(static_cast<int32_t>(m_desktop.width), static_cast<int32_t>(m_desktop.height));
    m_subsystems.SetStartupSettings(settings);
}

void SystemShell::ParseCommandLine()
{
    CommandLine::Parse(m_commandLineText.CStr());
    // The sizes from the settings are the defaults when the command line gives none, so
    // LoadStartupSettings must run first.
    m_commandLine = ReadStartupCommandLine(m_settings.size.width, m_settings.size.height);
    m_subsystems.SetComputerPlaysLocalTurns(m_commandLine.computerPlaysLocalTurns);
    // Replaced here because the statistics are built with the command line's values; until then
    // they report nothing.
    m_frameStatistics = FrameStatistics(m_commandLine.framesPerStatistics, m_commandLine.alternateRenderers);
    SetMatchTimeScale(static_cast<float>(m_commandLine.matchTimeScale));
}

void SystemShell::CreateGpuResourceManagers()
{
    ::CreateGpuResourceManagers();
}

void SystemShell::CreateRenderDevice()
{
    Vector<DisplaySize> modes;
    for (const Platform::Point& mode : Platform::GetDisplayModeSizes())
        modes.PushBack(DisplaySize{static_cast<uint32_t>(mode.x), static_cast<uint32_t>(mode.y)});
    // Chooses the start size from the settings, the command-line size if one was given, windowed
    // mode, the display's mode list and the desktop.
    const DisplaySize size = ResolveStartSize(m_settings, m_commandLine.sizeGiven,
                                              DisplaySize{m_commandLine.width, m_commandLine.height},
                                              m_commandLine.windowed, modes, m_desktop);

    m_deviceSettings.title = kWindowTitle;
    m_deviceSettings.width = size.width;
    m_deviceSettings.height = size.height;
    m_deviceSettings.windowed = m_commandLine.windowed;
    m_deviceSettings.backBufferCount = 1;
    // Vertical sync is on only when the stored value is exactly 1.
    m_deviceSettings.verticalSync = m_settings.verticalSync == 1;
    m_deviceSettings.refreshRate = 0;
    m_deviceSettings.iconResourceId = kWindowIcon;
    // The device settings are also kept in a member, because SetAspectRatio, CreateMessageLog and
    // CreateApplication read them later.
    m_device = ::CreateRenderDevice(m_deviceSettings);
}

void SystemShell::CreateDebugFont()
{
    // Without its own fatal-error screen: every fatal error goes to the
    // localised report.
    ::CreateDebugFont(Device(), 0, 1);
}

void SystemShell::RegisterWindowCallback()
{
    // The window callback is registered only when there is a device with a window.
    if (Device() != nullptr && Device()->GetWindow() != nullptr)
        ::RegisterWindowCallback(*Device()->GetWindow());
    // Device() is read once, at registration, and passed as user data; UnregisterWindowCallback
    // clears this handler before the device is destroyed.
    SetRaiseRequestHandler(
        [](void* user)
        {
            // Another copy asked this one to come forward: a full-screen
            // window is restored and focused, a windowed one only shown.
            RenderDevice* device = static_cast<RenderDevice*>(user);
            if (device == nullptr || device->GetWindow() == nullptr ||
                device->GetWindow()->GetHandle() == nullptr)
                return;
            Platform::NativeWindow* window = device->GetWindow()->GetHandle();
            if (window->GetStyle() == Platform::kStyleFullScreen)
                window->RestoreAndRaise();
            else
                window->Show();
        },
        Device());
    SetLobbyJoinHandler(
        [](void* user, uint64_t lobby)
        {
            // An invitation accepted while the game runs: joined as one the
            // store layer announces, once the running match (if any) is left.
            SystemShell* shell = static_cast<SystemShell*>(user);
            // An invitation that arrives before CreateApplication, or after DestroyApplication, is
            // ignored.
            if (shell->m_app)
                shell->m_app->OnLobbyJoinRequested(lobby);
        },
        this);
}

void SystemShell::SetAspectRatio()
{
    // A zero height skips the call so there is no division by zero; 1920 × 1080 gives 1.777….
    if (m_deviceSettings.height != 0)
        ::SetAspectRatio(static_cast<float>(m_deviceSettings.width) /
                         static_cast<float>(m_deviceSettings.height));
}

void SystemShell::CreateEngineManagers()
{
    // Materials, textures and geometry go to the render subsystem's managers,
    // clips to the animation manager's resources, scenes to the scene manager.
    CreateMaterialManager();
    AnimationManager::Create();
    SceneManager::Create();
    ClassRegistry::Create();
    SerialisableManager::Create();
    StringTableManager::Create();
    // The input manager gets the device's window, or null when there is no device.
    InputManager::Create(Device() != nullptr ? Device()->GetWindow() : nullptr);

    // DestroyManagers clears these targets before destroying the managers they point to.
    ContentTargets targets;
    targets.textures = GetTextureManager();
    targets.geometry = GetGeometryManager();
    targets.materials = GetMaterialManager();
    targets.animations = AnimationResourceManager::Get();
    targets.scenes = SceneManager::Get();
    targets.parameterValues = &GetParameterValueFactory();
    targets.particleSystems = GetParticleSystemFactory();
    SetContentTargets(targets);
}

void SystemShell::RegisterConfigurationTypes()
{
    ::RegisterConfigurationTypes(m_subsystems.GetAudio());
}

void SystemShell::CreateParticleSystemAndCollisionShapes()
{
    if (RenderDevice* device = Device())
        InitialiseParticleLibrary(*device);
    CollisionShapeManager::Create();
}

void SystemShell::CreateMessageLog()
{
    RenderDevice* device = Device();
    RenderTarget* target = device != nullptr ? device->GetBackBufferTarget() : nullptr;
    // The height comes from the back buffer when there is one, otherwise from the requested device
    // height; the log starts switched off.
    MessageLog* log = ::CreateMessageLog(target != nullptr ? target->GetHeight() : m_deviceSettings.height);
    if (log != nullptr)
        log->SetEnabled(false);
}

void SystemShell::CreateSceneRenderer()
{
    if (RenderDevice* device = Device())
    {
        // Without a device, no scene renderer is made and the application gets null.
        m_sceneRenderer = ::CreateSceneRenderer(device);
        m_sceneRenderer->SetReferenceMode(m_commandLine.referenceRenderer);
        // The pass timer runs only when pass times were asked for and statistics are on, because
        // only a report shows them.
        device->GetPassTimer().SetEnabled(m_commandLine.passTimes && m_commandLine.framesPerStatistics > 0);
    }
}

void SystemShell::CreateUiManager()
{
    auto* ui = new KitUiManager(Device(), m_dataFolder, &GetLanguageId);
    m_ui = OwnerPtr<UiManager>(ui);
    m_ui->Init(Device());
    // The script is opened only for a non-empty path, and the finder is registered only if opening
    // succeeded.
    if (m_commandLine.inputScript.CStr()[0] != '\0' &&
        Platform::OpenInputScript(m_commandLine.inputScript.CStr()))
        Platform::SetInputScriptFinder(&FindScriptTarget, this);
}

void SystemShell::CreateVideoPlayer()
{
    // Movie sound shares the game's sound output; without one it is dropped.
    SetVideoSoundOutput(AudioIsInitialised() ? AudioGetSoundSystem() : nullptr);
    if (RenderDevice* device = Device())
    {
        m_videoPlayer = ::CreateVideoPlayer(*device, m_dataFolder);
        // The subsystems see the player only after the device made it; the intro stays null
        // without a device.
        m_subsystems.SetVideoPlayer(m_videoPlayer.Get());
    }
}

void SystemShell::CreateApplication()
{
    // The platform tag takes the place of "{0}" in the package name.
    Format name("VIRErer.{0}");
    name << kPlatformResourceTag;
    const String packageName(name.CStr());
    WindowSize size{m_deviceSettings.width, m_deviceSettings.height};
    if (RenderDevice* device = Device())
    {
        if (RenderTarget* backBuffer = device->GetBackBufferTarget())
            size = WindowSize{backBuffer->GetWidth(), backBuffer->GetHeight()};
    }
    m_app = OwnerPtr<AppFacade>(
        new AppFacade(Device(), m_sceneRenderer.Get(), packageName, m_ui.Get(), size, m_subsystems));
    m_app->SetRemoteLoggingEnabled(m_commandLine.remoteLogging);
    // The default log host is kept unless the command line names one.
    if (!m_commandLine.remoteLogHost.IsEmpty())
        m_app->SetRemoteLogHost(m_commandLine.remoteLogHost);
    std::fprintf(stderr, "Vantorr: started at %ux%u\n", size.width, size.height);
}

void SystemShell::ApplyLobbyToJoin()
{
    if (!m_commandLine.joinLobby)
        return;
    // Needs m_app, so CreateApplication must run before this step.
    m_app->SetLobbyToJoin(m_commandLine.lobbyId);
    m_app->SetPendingJoin(PendingJoin::Lobby);
}

void SystemShell::ClearBackBuffer()
{
    // Clears once before the first frame, with the application's colour, so the first present
    // shows no leftover contents.
    if (RenderDevice* device = Device())
        device->Clear(m_app->GetClearColour(), Platform::kGpuClearTarget | Platform::kGpuClearDepth);
}

// --- Main loop ---------------------------------------------------------------

void SystemShell::RunStoreCallbacks()
{
    if (Platform::Store* store = GetStore())
        store->RunCallbacks();
    if (Platform::OnlinePlatform* online = GetOnlinePlatform())
        online->RunCallbacks();
    // Raise requests from other copies are polled every frame, after the store's callbacks.
    PollRaiseRequests();
}

void SystemShell::UpdateApplication()
{
    m_app->Update();
    // The key check runs only with the command-line switch on, after the update has read this
    // frame's input.
    if (m_commandLine.developerMenuKey)
        OpenDeveloperMenuOnKey();
}

// A developers' test switch: F11 opens the developer menu while the local
// person's turn takes input. It opens when the key is let go: the menu closes
// on a press of the same key and would take the opening press as its own.
void SystemShell::OpenDeveloperMenuOnKey()
{
    GameContext* match = m_app->GetPlayState();
    InterfaceModeTable* modes = match != nullptr ? match->GetInterfaceModes() : nullptr;
    const AppInputController* input = m_app->GetInputController();
    // Nothing opens without a play state, input controller or enabled mode table, while the pause
    // menu is open, or unless the key was released this frame.
    if (modes == nullptr || input == nullptr || !modes->IsEnabled() || match->IsPauseMenuOpen() ||
        !input->IsActionReleased(kActionDeveloperMenu))
        return;
    const uint32_t mode = modes->GetCurrentIndex();
    // The menu mode itself is excluded, so a key release while the menu is showing does not
    // request it again.
    if (mode == InterfaceModeTable::kWaitingMode || mode == kObserverMode || mode == kDeveloperMenuMode)
        return;
    std::fprintf(stderr, "Vantorr: the developer menu opens\n");
    modes->RequestMode(kDeveloperMenuMode);
}

bool SystemShell::IsDeviceLost()
{
    return Device() != nullptr && Device()->IsDeviceLost();
}

void SystemShell::RecoverDevice()
{
    RenderDevice* device = Device();
    // Device() is non-null here because RunFrame calls this only after IsDeviceLost, which needs a
    // device, returned true.
    if (device->CanReset())
    {
        device->Reset();
        return;
    }
    // 10,000,000 nanoseconds is 10 ms, so retries wait between loop iterations rather than
    // spinning.
    const timespec pause{0, 10000000};
    nanosleep(&pause, nullptr);
}

void SystemShell::RenderApplication()
{
    m_app->Render();
}

bool SystemShell::ApplyDisplayMode()
{
    RenderDevice* device = Device();
    if (device == nullptr)
        return false;
    RenderTarget* backBuffer = device->GetBackBufferTarget();
    // The toggle asks for the current back-buffer size with full screen flipped and the current
    // vertical sync.
    if (TakeFullScreenToggleRequest() && backBuffer != nullptr)
        m_displayMode.Request(backBuffer->GetWidth(), backBuffer->GetHeight(), !device->IsFullscreen(),
                              device->IsVerticalSync());
    if (!m_displayMode.requested)
        return false;
    const AppWindow* window = device->GetWindow();
    // A missing window counts as a size match, so only the full-screen and vertical-sync flags
    // decide then.
    const bool matches =
        m_displayMode.fullScreen == device->IsFullscreen() &&
        m_displayMode.verticalSync == device->IsVerticalSync() &&
        (window == nullptr || (static_cast<uint32_t>(window->GetWidth()) == m_displayMode.width &&
                               static_cast<uint32_t>(window->GetHeight()) == m_displayMode.height));
    // The request chooses the step from whether the device already matches: present as usual, give
    // up and leave the mode, or change it now.
    switch (m_displayMode.Next(matches))
    {
    case DisplayModeRequest::Step::Present:
        return false;
    case DisplayModeRequest::Step::GiveUp:
        std::fprintf(stderr, "Vantorr: the display mode %ux%u%s cannot be set; it stays as it is\n",
                     m_displayMode.width, m_displayMode.height,
                     m_displayMode.fullScreen ? " full screen" : "");
        return false;
    case DisplayModeRequest::Step::Change:
        break;
    }
    device->SetDisplayMode(m_displayMode.width, m_displayMode.height, m_displayMode.fullScreen ? 1 : 0,
                           m_displayMode.verticalSync ? 1 : 0);
    // true makes RunFrame skip presenting and file reads for this frame.
    return true;
}

void SystemShell::PresentFrame()
{
    // Frames the application did not draw are neither presented, counted nor cleared.
    if (!m_app->IsFrameRendered())
        return;
    RenderDevice* device = Device();
    if (device == nullptr)
        return;
    {
        // The inner scope limits the Present pass timing to the present call alone.
        FramePassScope timed(device, FramePass::Present);
        device->Present();
    }
    // Counted after the present and before the clear, so the statistics see each presented frame
    // once.
    m_frameStatistics.OnFramePresented(m_sceneRenderer.Get(), &device->GetPassTimer());
    device->Clear(m_app->GetClearColour(), Platform::kGpuClearTarget | Platform::kGpuClearDepth);
}

void SystemShell::CompleteFileReads()
{
    FileSystem::Update();
}

bool SystemShell::PumpMessages()
{
    bool quitSeen = false;
    Platform::Message message;
    // Messages are dispatched up to and including the quit message; the next message peeked after
    // it ends the loop without being dispatched.
    while (Platform::PeekMessage(message))
    {
        if (quitSeen)
            break;
        Platform::DispatchMessage(message);
        quitSeen = message.message == Platform::kMsgQuit;
    }
    return !quitSeen;
}

bool SystemShell::IsExitRequested()
{
    return m_app->IsExitRequested();
}

// --- Shut-down ---------------------------------------------------------------

bool SystemShell::IsStillStarting()
{
    // Needs m_app; RunShell asks this only after the main loop has ended.
    return m_app->GetAppState() == AppState::Startup;
}

void SystemShell::TerminateAtOnce()
{
    std::fputs("Vantorr: closed during start-up\n", stderr);
    // The process ends here without running the shut-down steps.
    Platform::ExitProcessNow(0);
}

void SystemShell::DestroyApplication()
{
    m_app.Reset();
}

void SystemShell::DestroyManagers()
{
    // The player is detached from the subsystems before it is destroyed, so no new intro can reach
    // it.
    m_subsystems.SetVideoPlayer(nullptr);
    m_videoPlayer.Reset();
    SetVideoSoundOutput(nullptr);
    Platform::CloseInputScript();
    Platform::SetInputScriptFinder(nullptr, nullptr);
    // The matches let go of the UI before m_ui is destroyed.
    m_subsystems.GetMatches().ReleaseUi();
    m_ui.Reset();
    m_sceneRenderer.Reset();
    DestroyMessageLog();
    CollisionShapeManager::Destroy();
    // The particle library still needs the device, which is only destroyed in DestroyRenderDevice.
    if (RenderDevice* device = Device())
        ShutDownParticleLibrary(*device);
    InputManager::Destroy();
    // The content targets are emptied before the managers they point to are destroyed.
    SetContentTargets(ContentTargets());
    StringTableManager::Destroy();
    SerialisableManager::Destroy();
    ClassRegistry::Destroy();
    SceneManager::Destroy();
    AnimationManager::Destroy();
    DestroyMaterialManager();
    DestroyDebugFont();
}

void SystemShell::UnregisterWindowCallback()
{
    // The handlers are cleared first, so a late raise or join request cannot reach the device or
    // this shell after they are gone.
    SetRaiseRequestHandler(nullptr, nullptr);
    SetLobbyJoinHandler(nullptr, nullptr);
    if (Device() != nullptr && Device()->GetWindow() != nullptr)
        ::UnregisterWindowCallback(*Device()->GetWindow());
}

void SystemShell::DestroyRenderDevice()
{
    // The device is released before the GPU resource managers, in reverse order of creation.
    m_device.Reset();
    DestroyGpuResourceManagers();
}

void SystemShell::ShutdownFileSystem()
{
    FileSystem::Shutdown();
}

void SystemShell::DestroyAudio()
{
    AudioDestroy();
}

void SystemShell::ShutdownStore()
{
    ::ShutdownStore();
    // The last line written to standard error in a normal shut-down.
    std::fputs("Vantorr: shut down\n", stderr);
}
