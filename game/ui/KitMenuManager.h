#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"
#include "game/audio/MenuMusic.h"
#include "game/ui/ButtonSignals.h"
#include "game/ui/MenuManager.h"

class ButtonEventHandler;
class InputController;
class MenuPage;
class MenuPageFactory;
class UiManager;

// The front end over the "menu" movie: 22 page slots, the page switch with
// its menu sound, the mouse fed to the movie, the movie's button signals, the
// menu music and the widescreen flag the movie's 16:9 and 4:3 clips read.
// Pages update and the movie advances and draws only while active. A slot
// its page factory leaves empty holds a placeholder page.
class KitMenuManager final : public MenuManager
{
public:
    // device may be null: the layout is then 4:3.
    KitMenuManager(UiManager& ui, InputController& input, RenderDevice* device);
    ~KitMenuManager() override;

    KitMenuManager(const KitMenuManager&) = delete;
    KitMenuManager& operator=(const KitMenuManager&) = delete;

    void LoadMovie() override;
    bool IsMovieLoaded() const override;
    // The pages come from the factory given; slots it leaves empty, and all
    // slots without a factory, hold placeholders.
    void CreatePages() override;
    void SetPageFactory(const WeakPtr<MenuPageFactory>& factory) { m_factory = factory; }
    void Activate() override;
    void Deactivate() override;
    bool IsActive() const override { return m_active; }
    void Update(float dt) override;
    void Render(SceneRenderer* renderer, RenderDevice* device) override;
    UiMovie* GetMovie() override { return m_movie.Get(); }
    void SwitchPage(uint32_t page) override;
    void RefreshLayout() override { UpdateWidescreen(); }
    void ShowLargeDialog(uint32_t kind, const char* label) override;
    void ShowLargeButtonDialog(const char* label, const char* leftButton, const char* rightButton) override;
    void HideLargeDialog() override;
    void PlayMenuSound(uint32_t index) override;
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override;
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override;
    void RegisterReturnRoomPage(AppFacade& app, OwnerPtr<RoomSettings> room, uint32_t first,
                                uint32_t second) override;
    void RegisterPage(uint32_t slot, const SharedPtr<MenuPage>& page) override;
    void SetSwitchSound(uint32_t index) override { m_nextSwitchSound = index; }
    void PlayMusic() override;
    void StopMusic(float fadeSeconds) override;

    // Recomputes the widescreen flag from the render target and hands it to
    // the movie again.
    void UpdateWidescreen();
    bool IsWidescreen() const { return m_widescreen != 0; }
    // Shows a button's state 0-6 by its highlight frame; other states send
    // nothing.
    void SetButtonHighlight(const String& path, uint32_t state);
    // The four signals the movie's button commands feed.
    ButtonSignals& GetButtonSignals() { return m_signals; }
    bool IsButtonDown(const char* name) const;
    uint32_t GetCurrentPage() const { return m_currentPage; }
    // The page that was current before the last switch.
    uint32_t GetPreviousPage() const { return m_previousPage; }
    MenuPage* GetPage(uint32_t slot) const;
    MenuMusic& GetMusic() { return m_music; }
    InputController& GetInput() { return m_input; }

private:
    class ReleasedRelay;

    UiManager& m_ui;
    InputController& m_input;
    RenderDevice* m_device;
    bool m_active = false;
    bool m_pagesCreated = false;
    Vector<SharedPtr<MenuPage>> m_pages;
    WeakPtr<MenuPageFactory> m_factory;
    uint32_t m_currentPage = 0;
    uint32_t m_previousPage = 0;
    SharedPtr<UiMovie> m_movie;
    MenuMusic m_music;
    ButtonSignals m_signals;
    // The match hears released buttons through its own listener kind.
    Signal<MenuButtonListener> m_matchReleased;
    SharedPtr<ReleasedRelay> m_relay;
    SharedPtr<ButtonEventHandler> m_handler;
    int32_t m_widescreen = 0;
    uint32_t m_savedCursorIcon = 0;
    uint32_t m_nextSwitchSound = 1;
};
