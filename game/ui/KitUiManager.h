#pragma once

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Rendering/DeviceListener.h"
#include "game/ui/Hud.h"
#include "game/ui/HudViewSource.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/PlayerTitleTexts.h"
#include "game/ui/UiManager.h"
#include "platform/uikit/UiKit.h"

#include <memory>

struct DisplayInfo;
class UiTranslator;

namespace Platform
{
class UiMovieDef;
}

// The UI manager over the UI kit, drawing through the render device's GPU
// device. Movies lie in the data folder under "ui/<folder>/<file>". When the
// kit cannot draw on the device, movies still load and run but draw nothing.
class KitUiManager final : public UiManager, private DeviceListener, private HudViewSource
{
public:
    KitUiManager(RenderDevice* device, const String& dataFolder, CurrentLanguageFunction currentLanguage);
    ~KitUiManager() override;

    bool Init(RenderDevice* device) override;
    SharedPtr<UiMovie> LoadMovie(const char* name, bool flag = false) override;
    void LoadTextTables(const ResourceGroup* group) override;
    void LoadHudMovie() override;
    bool IsHudMovieLoaded() const override;
    UiMovie* GetHudMovie() override { return m_hud.GetMovie(); }
    // The in-game HUD over the "gameUI" movie; its view is made by Hud::Init.
    Hud* GetHud() override { return &m_hud; }
    const LanguageTextTables* GetTextTables() const override { return m_textTables.Get(); }

    // Null before LoadTextTables: movies then show their texts as written.
    UiTranslator* GetTranslator() const { return m_translator.get(); }
    bool IsInitialised() const { return m_initialised; }
    float GetViewportPixelAspect() const { return m_pixelAspect; }
    Platform::UiKit& GetKit() { return m_kit; }

private:
    void OnDeviceLost(RenderDevice* device) override;
    void OnDeviceReset(RenderDevice* device) override;
    bool IsHudReady() const override { return m_initialised; }
    SharedPtr<UiMovie> CreateHudView() override;
    const LanguageTextTables* GetHudTextTables() const override { return m_textTables.Get(); }
    void SetStandardViewport(UiMovie& movie) const;

    RenderDevice* m_device;
    Platform::UiKit m_kit;
    CurrentLanguageFunction m_currentLanguage;
    SharedPtr<LanguageTextTables> m_textTables;
    std::shared_ptr<UiTranslator> m_translator;
    std::shared_ptr<Platform::UiMovieDef> m_hudDefinition;
    float m_pixelAspect = 1.0f;
    bool m_initialised = false;
    Hud m_hud{*this};
    PlayerTitleTexts m_titles{*this};
};

// The width of a desktop pixel over its height: the screen's physical aspect
// over the desktop's pixel aspect; 1 when the display tells too little.
float ViewportPixelAspect(const DisplayInfo& display);
