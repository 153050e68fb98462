/*
 * Connects the game's UI manager to the UI kit. The constructor builds the kit from the data
 * folder and registers the HUD movie functions on it. Init hands the kit a renderer from the
 * device's GPU device and records the pixel aspect. LoadMovie and CreateHudView wrap kit views in
 * KitUiMovie and give each a viewport covering the back buffer. Lost and reset device events are
 * passed on to the kit.
 */
#include "game/ui/KitUiManager.h"

#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTarget.h"
#include "game/ui/HudMovieFunctions.h"
#include "game/ui/KitUiMovie.h"
#include "game/ui/UiTranslator.h"
#include "platform/uikit/UiMovieDef.h"
#include "platform/uikit/UiMovieView.h"

#include <string>

namespace
{

// The String is copied with its explicit size, so the copy does not depend on a terminator.
Platform::UiKitSettings KitSettings(const String& dataFolder)
{
    Platform::UiKitSettings settings;
    settings.dataFolder = std::string(dataFolder.CStr(), dataFolder.Size());
    return settings;
}

} // namespace

// RegisterHudMovieFunctions runs on the kit in the constructor, so it comes before any movie this
// manager loads.
KitUiManager::KitUiManager(RenderDevice* device, const String& dataFolder,
                           CurrentLanguageFunction currentLanguage)
    : DeviceListener(device), m_device(device), m_kit(KitSettings(dataFolder)),
      m_currentLanguage(currentLanguage)
{
    m_hud.SetTitleTexts(&m_titles);
    RegisterHudMovieFunctions(m_kit);
}

KitUiManager::~KitUiManager() = default;

// m_device is replaced even when Init fails. On failure m_initialised and m_pixelAspect keep their
// previous values, and IsHudReady reports m_initialised.
bool KitUiManager::Init(RenderDevice* device)
{
    m_device = device;
    Platform::GpuDevice* gpu = device != nullptr ? device->GetGpuDevice() : nullptr;
    if (gpu == nullptr || !m_kit.InitRenderer(gpu))
        return false;
    m_pixelAspect = ViewportPixelAspect(device->GetDisplayInfo());
    m_initialised = true;
    return true;
}

// The flag argument is ignored. The movie gets whatever translator is current at load time, which
// is null before LoadTextTables.
SharedPtr<UiMovie> KitUiManager::LoadMovie(const char* name, bool)
{
    std::shared_ptr<Platform::UiMovieView> view = m_kit.LoadMovie(name != nullptr ? name : "", m_translator);
    SharedPtr<UiMovie> movie(new KitUiMovie(view));
    SetStandardViewport(*movie);
    // Runs after SetStandardViewport, so this first zero-second advance already sees the
    // back-buffer size.
    view->Advance(0.0f, 0);
    movie->SetBackgroundAlpha(0.0f);
    return movie;
}

// Buffer, view and scissor all take the back-buffer size. With no device or no target they are 0
// by 0. The aspect is 1 until Init succeeds.
void KitUiManager::SetStandardViewport(UiMovie& movie) const
{
    RenderTarget* target = m_device != nullptr ? m_device->GetBackBufferTarget() : nullptr;
    UiViewport viewport;
    viewport.bufferWidth = target != nullptr ? target->GetWidth() : 0;
    viewport.bufferHeight = target != nullptr ? target->GetHeight() : 0;
    viewport.width = viewport.bufferWidth;
    viewport.height = viewport.bufferHeight;
    viewport.scissorWidth = viewport.bufferWidth;
    viewport.scissorHeight = viewport.bufferHeight;
    viewport.aspectRatio = m_pixelAspect;
    viewport.flags = 4;
    movie.SetViewport(viewport);
}

// The HUD definition loads on first use. The translator is set again on every call, so a view made
// after LoadTextTables uses the new tables. Each call makes a new view from the shared definition.
SharedPtr<UiMovie> KitUiManager::CreateHudView()
{
    if (!m_hudDefinition)
        LoadHudMovie();
    m_hudDefinition->SetTranslator(m_translator);
    const std::shared_ptr<Platform::UiMovieView> view = m_hudDefinition->CreateView();
    // A scripted hand clicks the HUD's buttons too.
    m_kit.TrackView(view);
    SharedPtr<UiMovie> movie(new KitUiMovie(view));
    SetStandardViewport(*movie);
    return movie;
}

void KitUiManager::LoadTextTables(const ResourceGroup* group)
{
    // Movies loaded before keep their translator, and it its tables.
    m_textTables =
        SharedPtr<LanguageTextTables>(new LanguageTextTables(FindLanguageTables(group), m_currentLanguage));
    m_translator = std::make_shared<UiTranslator>(m_textTables);
}

void KitUiManager::LoadHudMovie()
{
    m_hudDefinition = m_kit.LoadMovieDef("gameUI\\gameUI");
}

// False before LoadHudMovie, and while only some of the HUD's frames have loaded.
bool KitUiManager::IsHudMovieLoaded() const
{
    return m_hudDefinition && m_hudDefinition->IsLoaded() &&
           m_hudDefinition->GetLoadedFrameCount() == m_hudDefinition->GetFrameCount();
}

void KitUiManager::OnDeviceLost(RenderDevice*)
{
    m_kit.OnDeviceLost();
}

void KitUiManager::OnDeviceReset(RenderDevice*)
{
    m_kit.OnDeviceReset();
}

// Example: physical aspect 1.778 on a 1280×1024 desktop gives 1.778 × 1024 / 1280 ≈ 1.422. The
// early return also keeps a zero width out of the division.
float ViewportPixelAspect(const DisplayInfo& display)
{
    if (display.physicalAspect <= 0.0f || display.desktopWidth == 0 || display.desktopHeight == 0)
        return 1.0f;
    return display.physicalAspect * static_cast<float>(display.desktopHeight) /
           static_cast<float>(display.desktopWidth);
}
