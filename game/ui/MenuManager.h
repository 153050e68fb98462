#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/Signal.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/play/MenuButtonListener.h"
#include "game/match/turns/RoomSettings.h"

class AppFacade;
class MenuPage;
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

// The number of page slots of the front end.
constexpr uint32_t kMenuPageCount = 22;

// The front end (menu movie, pages, menu music) as the application drives it,
// and as a running match shows its pages (MatchMenu). SwitchPage plays the
// next switch sound when the switch comes from a click or Back this frame.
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
    // Puts a page in a slot (0 to 21), releasing the slot's previous page.
    virtual void RegisterPage(uint32_t slot, const SharedPtr<MenuPage>& page) = 0;
    // The menu sound of the next page switch (0 "menu_back" before going
    // back); every switch resets it to 1 "menu_forward".
    virtual void SetSwitchSound(uint32_t index) = 0;
    virtual void PlayMusic() = 0;
    virtual void StopMusic(float fadeSeconds) = 0;
};
