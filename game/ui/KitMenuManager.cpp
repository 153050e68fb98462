/*
 * Drives the menu movie and its page slots. The constructor routes the movie's released buttons
 * through a relay to the match's listeners. LoadMovie loads the movie and sets its viewport and
 * widescreen flag, and CreatePages fills the slots, hands the movie its button command handler and
 * enters slot 0, so the movie should be loaded first. While active, each Update feeds the cursor,
 * updates the current page, turns pressed prompt keys into releases and advances the movie, whose
 * button commands then reach the signals. SwitchPage leaves the current page, enters the new one
 * and spends the one-shot switch sound.
 */
#include "game/ui/KitMenuManager.h"

#include <cstdio>

#include "Core/Format.h"
#include "Core/WString.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTarget.h"
#include "game/audio/UiSounds.h"
#include "game/ui/ButtonEventHandler.h"
#include "game/ui/ButtonListener.h"
#include "game/ui/FeedCursorToMovie.h"
#include "game/ui/InfoBarKeys.h"
#include "game/ui/MenuPage.h"
#include "game/ui/MenuPageFactory.h"
#include "game/ui/PlaceholderPage.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiManager.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
// The page class of each slot; the game room (2) is registered by whoever
// opens it.
const char* const kPageNames[kMenuPageCount] = {
    "SplashScreen",
    "MainMenuScreen",
    "GameRoomScreen",
    "RoomBrowserShellScreen",
    "MyProgressScreen",
    "TitleProgressScreen",
    "TrophyProgressScreen",
    "ScoreboardsScreen",
    "HowToPlayScreen",
    "SettingsScreen",
    "CreditsScreen",
    "PostGameInProgressScreen",
    "PostGameFinishedScreen",
    "PauseScreen",
    "CampaignScreen",
    "CampaignStoryScreen",
    "EmptyScreen",
    "TutorialScreen",
    "ContinuePopupScreen",
    "AcceptInviteScreen",
    "TrophyCheckScreen",
    "TutorialFailPopupScreen",
};

// The order the pages are made in.
const uint32_t kCreationOrder[] = {0, 1, 3, 10, 9, 8, 4, 5, 6, 7, 13, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21};

// Slot of "ContinuePopupScreen" in kPageNames; SwitchPage never treats a mouse release as the
// click that opened it.
constexpr uint32_t kPageContinuePopup = 18;

// Frame label for each highlight state, indexed by SetButtonHighlight's state; its bound of 7 is
// this table's length.
const char* const kHighlightFrames[] = {
    "NotSetNotHighlighted",      "NotSetHighlighted",      "SetNotHighlighted",        "SetHighlighted",
    "UnavailableNotHighlighted", "UnavailableHighlighted", "UnavailableNotSelectable",
};

// With 22 slots, a switch to slot 30 prints "menu: a page switch to page slot 30 ignored (slots
// are 0 to 21)".
void LogRejectedSlot(const char* operation, uint32_t slot)
{
    std::fprintf(stderr, "menu: %s to page slot %u ignored (slots are 0 to %u)\n", operation, slot,
                 kMenuPageCount - 1);
}
} // namespace

// Passes the movie's released buttons on to the match's listeners.
class KitMenuManager::ReleasedRelay final : public ButtonListener
{
public:
    explicit ReleasedRelay(Signal<MenuButtonListener>& target) : m_target(target) {}
    // Each released button name goes on to every MenuButtonListener connected through
    // ConnectButtonReleased.
    void OnButton(const String& buttonName) override
    {
        m_target.EmitOverCopy(&MenuButtonListener::OnMenuButtonReleased, buttonName);
    }

private:
    Signal<MenuButtonListener>& m_target;
};

// m_matchReleased is declared before m_relay, so the signal exists before the relay keeps a
// reference to it.
KitMenuManager::KitMenuManager(UiManager& ui, InputController& input, RenderDevice* device)
    : m_ui(ui), m_input(input), m_device(device), m_relay(new ReleasedRelay(m_matchReleased))
{
    // Every index below kMenuPageCount is valid from here on; Update, SwitchPage and GetPage check
    // each slot for an empty page before use.
    m_pages.Resize(kMenuPageCount);
    m_signals.released.Connect(m_relay);
}

// The handler writes into m_signals, so it is taken off the movie before this manager's members go
// away.
KitMenuManager::~KitMenuManager()
{
    m_music.Stop();
    if (m_movie)
        m_movie->SetCommandHandler(SharedPtr<UiCommandHandler>());
}

void KitMenuManager::UpdateWidescreen()
{
    RenderTarget* target = m_device != nullptr ? m_device->GetBackBufferTarget() : nullptr;
    // Without a device or back buffer the flag is 0, the 4:3 layout. The movie gets the flag's
    // address, so later recomputes reach it without another call.
    m_widescreen = target != nullptr && ::IsWidescreen(target->GetWidth(), target->GetHeight()) ? 1 : 0;
    if (m_movie)
        m_movie->SetUserData(&m_widescreen);
}

void KitMenuManager::LoadMovie()
{
    m_movie = m_ui.LoadMovie("menu\\menu");
    UpdateWidescreen();
    // View and buffer both take the back buffer's size; with no device the movie keeps its own
    // viewport.
    RenderTarget* target = m_device != nullptr ? m_device->GetBackBufferTarget() : nullptr;
    if (m_movie && target != nullptr)
    {
        UiViewport viewport;
        viewport.bufferWidth = viewport.width = target->GetWidth();
        viewport.bufferHeight = viewport.height = target->GetHeight();
        m_movie->SetViewport(viewport);
    }
}

bool KitMenuManager::IsMovieLoaded() const
{
    // The kit loads a movie whole; a missing file gives an empty movie that
    // must not hold the start-up.
    return !m_movie.IsNull();
}

void KitMenuManager::CreatePages()
{
    // The factory is locked once for the whole build; if it is gone, every slot gets a
    // placeholder.
    const SharedPtr<MenuPageFactory> factory = m_factory.Lock();
    // 21 slots in this order; slot 2 (the game room) is left out.
    for (uint32_t slot : kCreationOrder)
    {
        SharedPtr<MenuPage> page = factory ? factory->MakePage(slot) : SharedPtr<MenuPage>();
        // The placeholder carries the slot's page class name from kPageNames.
        if (!page)
            page = SharedPtr<MenuPage>(new PlaceholderPage(*this, kPageNames[slot]));
        m_pages[slot] = page;
    }
    // The game room is made by whoever opens it; a factory may give the slot
    // a page meanwhile.
    if (factory)
        m_pages[kPageGameRoom] = factory->MakePage(kPageGameRoom);
    // The music may already be built by PlayMusic.
    if (!m_music.GetTrack())
        m_music.Build();
    // IsButtonDown reads this handler, so it answers false until pages are created.
    m_handler = SharedPtr<ButtonEventHandler>(new ButtonEventHandler(m_signals));
    if (m_movie)
        m_movie->SetCommandHandler(m_handler);
    // Current and previous are both 0 here, so slot 0's page is left and then entered again.
    SwitchPage(0);
    m_pagesCreated = true;
}

void KitMenuManager::RegisterPage(uint32_t slot, const SharedPtr<MenuPage>& page)
{
    if (slot >= kMenuPageCount)
    {
        LogRejectedSlot("a page registration", slot);
        return;
    }
    // An empty page is accepted and clears the slot.
    m_pages[slot] = page;
}

MenuPage* KitMenuManager::GetPage(uint32_t slot) const
{
    // Null for an out-of-range slot as well as an empty one.
    return slot < kMenuPageCount ? m_pages[slot].Get() : nullptr;
}

void KitMenuManager::SwitchPage(uint32_t page)
{
    if (page >= kMenuPageCount)
    {
        LogRejectedSlot("a page switch", page);
        return;
    }
    // Only a switch the player made this frame sounds; the continue popup
    // opens silently under a click.
    const bool clicked = page != kPageContinuePopup && m_input.IsActionReleased(InputAction::MouseLeft);
    // The sound index comes from SetSwitchSound and is reset to 1 after every switch, so an
    // override lasts for one switch only.
    if (clicked || m_input.IsActionPressed(InputAction::Back))
        ::PlayMenuSound(m_nextSwitchSound);
    // If the target slot is empty, the current page has been left but stays current, and the
    // previous page does not change.
    if (MenuPage* current = m_pages[m_currentPage].Get())
        current->Leave();
    if (MenuPage* next = m_pages[page].Get())
    {
        m_previousPage = m_currentPage;
        m_currentPage = page;
        next->Enter();
    }
    m_nextSwitchSound = 1;
}

void KitMenuManager::Activate()
{
    // The cursor icon is 0 while the menu is active; Deactivate puts the saved one back.
    m_savedCursorIcon = m_input.GetCursorIcon();
    m_input.SetCursorIcon(0);
    m_active = true;
}

void KitMenuManager::Deactivate()
{
    m_active = false;
    m_input.SetCursorIcon(m_savedCursorIcon);
}

void KitMenuManager::Update(float dt)
{
    // While inactive, nothing runs, the music update included.
    if (!m_active)
        return;
    // The cursor is fed before the page updates, so the page sees this frame's pointer.
    if (m_movie)
        FeedCursorToMovie(*m_movie, m_input);
    if (MenuPage* current = m_pages[m_currentPage].Get())
        current->Update();
    // A prompt's key reaches the signals as a click on the prompt does.
    if (m_movie)
        ReleasePromptsOfPressedKeys(*m_movie, m_input, m_signals);
    // Button commands reach the signals inside the advance.
    if (m_movie)
        m_movie->Advance(dt);
    m_music.Update();
}

void KitMenuManager::Render(SceneRenderer*, RenderDevice*)
{
    // Drawn only while active; both parameters are unused.
    if (m_active && m_movie)
        m_movie->Display();
}

void KitMenuManager::ShowLargeDialog(uint32_t kind, const char* label)
{
    // A null label shows as an empty string.
    if (m_movie)
        ::ShowLargeDialog(*m_movie, kind, WidenString(String(label != nullptr ? label : "")));
}

void KitMenuManager::ShowLargeButtonDialog(const char* label, const char* leftButton, const char* rightButton)
{
    if (!m_movie)
        return;
    // A null key becomes an empty string, and a side button is shown only when its key is
    // non-null.
    const auto Key = [](const char* key) { return WidenString(String(key != nullptr ? key : "")); };
    ShowLargeCustomDialog(*m_movie, Key(label), leftButton != nullptr, rightButton != nullptr, false,
                          Key(leftButton), Key(rightButton));
}

void KitMenuManager::HideLargeDialog()
{
    if (m_movie)
        ::HideLargeDialog(*m_movie);
}

void KitMenuManager::PlayMenuSound(uint32_t index)
{
    ::PlayMenuSound(index);
}

void KitMenuManager::ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener)
{
    m_matchReleased.Connect(listener);
}

void KitMenuManager::DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener)
{
    m_matchReleased.Disconnect(listener);
}

// The room goes to the factory only when both exist. Otherwise a "GameRoomScreen" placeholder
// takes slot 2. A non-zero isHost counts as host.
void KitMenuManager::RegisterReturnRoomPage(AppFacade&, OwnerPtr<RoomSettings> room, uint32_t localSlot,
                                            uint32_t isHost)
{
    const SharedPtr<MenuPageFactory> factory = m_factory.Lock();
    SharedPtr<MenuPage> page;
    if (factory && room)
        page =
            factory->MakeReturnRoomPage(static_cast<OwnerPtr<RoomSettings>&&>(room), isHost != 0, localSlot);
    if (!page)
        page = SharedPtr<MenuPage>(new PlaceholderPage(*this, kPageNames[kPageGameRoom]));
    RegisterPage(kPageGameRoom, page);
}

void KitMenuManager::PlayMusic()
{
    // The audio configuration may arrive after the manager is made.
    if (!m_music.GetTrack())
        m_music.Build();
    m_music.Play();
}

void KitMenuManager::StopMusic(float)
{
    // The menu track always fades over its own time.
    m_music.Stop();
}

bool KitMenuManager::IsButtonDown(const char* name) const
{
    // False before CreatePages makes the handler.
    return !m_handler.IsNull() && m_handler->IsButtonDown(name);
}

void KitMenuManager::SetButtonHighlight(const String& path, uint32_t state)
{
    // Out-of-range states are dropped before any call reaches the movie.
    if (!m_movie || state >= 7)
        return;
    // Path "a.b" with state 3 invokes "_root.a.b.gotoAndStop" with "SetHighlighted".
    Format method("_root.{0}.gotoAndStop");
    method << path;
    m_movie->Invoke(method.CStr(), UiMovieValue(kHighlightFrames[state]));
}
