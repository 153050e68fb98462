#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/Signal.h"
#include "game/audio/MenuMusic.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/play/MenuButtonListener.h"
#include "game/match/turns/RoomSettings.h"

class AppFacade;
class RenderDevice;
class SceneRenderer;
class UiMovie;

// Front-end page indices the application switches to.
constexpr uint32_t kPageMainMenu = 1;
constexpr uint32_t kPageGameRoom = 2;
constexpr uint32_t kPageCredits = 10;
constexpr uint32_t kPageCampaign = 14;
constexpr uint32_t kPageEmptyUnderPopups = 16;
constexpr uint32_t kPageTutorialMenu = 17;
constexpr uint32_t kPageAcceptInvite = 19;

// The front end (menu movie, pages, menu music) as the application drives it,
// and as a running match shows its pages (MatchMenu). The UI and front-end
// subsystems implement it.
class MenuManager : public MatchMenu
{
public:
    virtual void LoadMovie() = 0;
    virtual bool IsMovieLoaded() const = 0;
    virtual void CreatePages() = 0;
    virtual void Update(float dt) = 0;
    virtual void Render(SceneRenderer* renderer, RenderDevice* device) = 0;
    // The menu movie once loaded, else null.
    virtual UiMovie* GetMovie() = 0;
    // Lays the pages out again after the viewport changed.
    virtual void RefreshLayout() = 0;
    // A new game-room page (page 2) for the room the match returns to; the
    // page takes the room settings (which may be empty).
    virtual void RegisterReturnRoomPage(AppFacade& app, OwnerPtr<RoomSettings> room, uint32_t first,
                                        uint32_t second) = 0;
    virtual void PlayMusic() = 0;
    virtual void StopMusic(float fadeSeconds) = 0;
};

// Stands in until the front end exists: remembers whether it is active and
// the page it was switched to, keeps its button listeners (no button is ever
// released), and shows nothing; it plays the menu music and menu sounds.
class NullMenuManager : public MenuManager
{
public:
    void LoadMovie() override {}
    bool IsMovieLoaded() const override { return true; }
    void CreatePages() override {}
    void Activate() override { m_active = true; }
    void Deactivate() override { m_active = false; }
    bool IsActive() const override { return m_active; }
    void Update(float) override { m_music.Update(); }
    void Render(SceneRenderer*, RenderDevice*) override {}
    UiMovie* GetMovie() override { return nullptr; }
    void SwitchPage(uint32_t page) override { m_page = page; }
    void RefreshLayout() override {}
    void ShowLargeDialog(uint32_t, const char*) override {}
    void HideLargeDialog() override {}
    void PlayMenuSound(uint32_t index) override;
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override
    {
        m_buttons.Connect(listener);
    }
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override
    {
        m_buttons.Disconnect(listener);
    }
    void RegisterReturnRoomPage(AppFacade&, OwnerPtr<RoomSettings>, uint32_t, uint32_t) override {}
    // The menu music is the audio subsystem's own until the front end holds it.
    void PlayMusic() override;
    void StopMusic(float fadeSeconds) override;

    uint32_t GetPage() const { return m_page; }

private:
    bool m_active = false;
    uint32_t m_page = 0;
    Signal<MenuButtonListener> m_buttons;
    MenuMusic m_music;
};
