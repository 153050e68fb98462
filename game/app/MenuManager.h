#pragma once

#include <cstdint>

class AppFacade;
class RenderDevice;
class RoomSettings;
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

// The front end (menu movie, pages, menu music) as the application drives it.
// The UI and front-end subsystems implement it.
class MenuManager
{
public:
    virtual ~MenuManager() = default;
    virtual void LoadMovie() = 0;
    virtual bool IsMovieLoaded() const = 0;
    virtual void CreatePages() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual bool IsActive() const = 0;
    virtual void Update(float dt) = 0;
    virtual void Render(SceneRenderer* renderer, RenderDevice* device) = 0;
    // The menu movie once loaded, else null.
    virtual UiMovie* GetMovie() = 0;
    virtual void SwitchPage(uint32_t page) = 0;
    // Lays the pages out again after the viewport changed.
    virtual void RefreshLayout() = 0;
    virtual void HideLargeDialog() = 0;
    // A new game-room page (page 2) for the room the match returns to; the
    // page takes the room settings (which may be null).
    virtual void RegisterReturnRoomPage(AppFacade& app, RoomSettings* room, uint32_t first,
                                        uint32_t second) = 0;
    virtual void PlayMusic() = 0;
    virtual void StopMusic(float fadeSeconds) = 0;
};

// Stands in until the front end exists: remembers whether it is active and
// the page it was switched to, and shows nothing.
class NullMenuManager : public MenuManager
{
public:
    void LoadMovie() override {}
    bool IsMovieLoaded() const override { return true; }
    void CreatePages() override {}
    void Activate() override { m_active = true; }
    void Deactivate() override { m_active = false; }
    bool IsActive() const override { return m_active; }
    void Update(float) override {}
    void Render(SceneRenderer*, RenderDevice*) override {}
    UiMovie* GetMovie() override { return nullptr; }
    void SwitchPage(uint32_t page) override { m_page = page; }
    void RefreshLayout() override {}
    void HideLargeDialog() override {}
    void RegisterReturnRoomPage(AppFacade&, RoomSettings*, uint32_t, uint32_t) override {}
    void PlayMusic() override {}
    void StopMusic(float) override {}

    uint32_t GetPage() const { return m_page; }

private:
    bool m_active = false;
    uint32_t m_page = 0;
};
