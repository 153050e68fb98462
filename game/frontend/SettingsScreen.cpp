/*
 * Runs the settings page. The constructor fixes the list of display modes; Enter loads the
 * graphics options from the saved profile, or in a match from the running world, and snapshots the
 * volumes; the button signals then drive editing. Presses step a volume, the resolution or an
 * option and arm a hold-to-repeat timer that Update polls. Volumes take effect at once through the
 * settings host, while graphics and resolution apply only on accept. Accept requests the display
 * mode, applies the world options, writes and saves the profile, and enters a saving state that
 * Update leaves once the save ends; cancel restores the entry volumes.
 */
#include "game/frontend/SettingsScreen.h"

#include <algorithm>
#include <cstdio>

#include "Core/Format.h"
#include "Core/Timer.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/PageButtons.h"
#include "game/progress/GameSettings.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
// Candidate display modes, each kept only if the adapter lists it. The table is already in
// width-then-height order, so the filtered list stays sorted.
const SettingsScreen::Resolution kResolutions[] = {
    {640, 480},   {800, 600},   {1024, 640},  {1024, 768},  {1152, 864},  {1280, 720},  {1280, 768},
    {1280, 800},  {1280, 960},  {1280, 1024}, {1360, 768},  {1366, 768},  {1440, 900},  {1600, 900},
    {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}, {2048, 1280}, {2560, 1440}, {2560, 1600},
};

// Volume kinds index kVolumeGroup, kVolumeField and m_savedVolumes alike: 0 sound, 1 music, 2
// voice, 3 ambience.
constexpr int32_t kVolumeKinds = 4;
constexpr int32_t kVoice = 2;
// The audio group of each volume kind; the voice has none.
constexpr int32_t kVolumeGroup[kVolumeKinds] = {1, 2, 0, 3};
const char* const kVolumeField[kVolumeKinds] = {"txtSoundVolume.text", "txtMusicVolume.text",
                                                "txtVoiceVolume.text", "txtAmbientVolume.text"};

// The volume buttons in the order the repeat looks for a held one.
struct VolumeButton
{
    const char* name;
    int32_t kind;
    bool up;
};
// During a repeat only the first held entry in this order steps, so a held sound button wins over
// any other held volume button.
const VolumeButton kVolumeButtons[] = {
    {"btnSoundVolumeMin", 0, false}, {"btnSoundVolumePlus", 0, true},   {"btnMusicVolumeMin", 1, false},
    {"btnMusicVolumePlus", 1, true}, {"btnAmbientVolumeMin", 3, false}, {"btnAmbientVolumePlus", 3, true},
    {"btnVoiceVolumeMin", 2, false}, {"btnVoiceVolumePlus", 2, true},
};

const PageButton kHelp[] = {
    {"btnSoundVolumeMin", "Desc_Sound"},
    {"btnSoundVolumePlus", "Desc_Sound"},
    {"btnMusicVolumeMin", "Desc_Music"},
    {"btnMusicVolumePlus", "Desc_Music"},
    {"btnVoiceVolumeMin", "Desc_Voice"},
    {"btnVoiceVolumePlus", "Desc_Voice"},
    {"btnAmbientVolumeMin", "Desc_Ambient"},
    {"btnAmbientVolumePlus", "Desc_Ambient"},
    {"btnResolutionPrevious", "Desc_Resolution"},
    {"btnResolutionNext", "Desc_Resolution"},
    {"btnVerticalSyncPrevious", "Desc_VerticalSync"},
    {"btnVerticalSyncNext", "Desc_VerticalSync"},
    {"btnAntiAliasingPrevious", "Desc_Anti-Aliasing"},
    {"btnAntiAliasingNext", "Desc_Anti-Aliasing"},
    {"btnShadowsPrevious", "Desc_Shadows"},
    {"btnShadowsNext", "Desc_Shadows"},
    {"btnParticlesPrevious", "Desc_Particles"},
    {"btnlParticlesNext", "Desc_Particles"},
    {"btnLightingPrevious", "Desc_Lighting"},
    {"btnLightingNext", "Desc_Lighting"},
    {"btnPostEffectsPrevious", "Desc_PostEffects"},
    {"btnPostEffectsNext", "Desc_PostEffects"},
    {"btnCircle", "Desc_Back"},
    {"btnSquare", "Desc_AcceptSettings"},
};

// A press steps a volume by 1 %. A held button starts repeating after 0.5 s and then every 0.05 s,
// and those repeats step by the frame time instead.
constexpr float kVolumeStep = 0.01f;
constexpr float kFirstRepeatSeconds = 0.5f;
constexpr float kRepeatSeconds = 0.05f;
// The pause page that a match returns to; outside a match the page returns to kPageMainMenu.
constexpr uint32_t kPagePause = 13;
constexpr uint32_t kSoundBack = 0;
constexpr uint32_t kSoundMoveCursor = 3;

// Info-bar prompt 2 carries the accept text. Prompts take state 1 to show and state 2 to hide.
constexpr uint32_t kPromptSquare = 2;
constexpr uint32_t kPromptShown = 1;
constexpr uint32_t kPromptHidden = 2;

const char* OnOff(int32_t value)
{
    return value == 1 ? "Label_On" : "Label_Off";
}

int32_t Toggle(int32_t value)
{
    // Any value other than 1 turns the option on, so an out-of-range saved value such as 2 toggles
    // to 1.
    return value != 1 ? 1 : 0;
}

bool Before(const SettingsScreen::Resolution& a, const SettingsScreen::Resolution& b)
{
    // Orders by width, then by height: 1280x720 comes before 1280x768, which comes before
    // 1360x768.
    return a.width != b.width ? a.width < b.width : a.height < b.height;
}
} // namespace

SettingsScreen::SettingsScreen(KitMenuManager& menu, FrontEndHost& host, SettingsHost& settings)
    : m_menu(menu), m_host(host), m_settings(settings), m_repeatTimer(CreateTimer(true))
{
    // Only modes the adapter lists are offered, and always the start-up size.
    for (const Resolution& mode : kResolutions)
    {
        if (m_settings.IsDisplayModeListed(mode.width, mode.height))
            m_resolutions.PushBack(mode);
    }
    Resolution startup{0, 0};
    m_settings.GetStartupScreenSize(startup.width, startup.height);
    // If the start-up size is already listed, its index is taken and the list stays exactly as
    // filtered.
    for (uint32_t at = 0; at < m_resolutions.Size(); ++at)
    {
        if (m_resolutions[at].width == startup.width && m_resolutions[at].height == startup.height)
        {
            m_currentResolution = at;
            return;
        }
    }
    // Otherwise the start-up size joins the list and the list is re-sorted, so 1000x700 would land
    // between 800x600 and 1024x640; its index is then searched for again after the sort.
    m_resolutions.PushBack(startup);
    std::sort(m_resolutions.begin(), m_resolutions.end(), Before);
    for (uint32_t at = 0; at < m_resolutions.Size(); ++at)
    {
        if (m_resolutions[at].width == startup.width && m_resolutions[at].height == startup.height)
            m_currentResolution = at;
    }
}

SettingsScreen::~SettingsScreen() = default;

float SettingsScreen::GetVolume(int32_t kind)
{
    // The voice kind, and any kind outside 0-3, reads as full volume without asking the host, so
    // it shows as 100 %.
    if (kind < 0 || kind >= kVolumeKinds || kind == kVoice)
        return 1.0f;
    return m_settings.GetGroupVolume(kVolumeGroup[kind]);
}

void SettingsScreen::SetVolume(int32_t kind, float volume)
{
    // The voice volume stays full: writes to it are ignored.
    if (kind < 0 || kind >= kVolumeKinds || kind == kVoice)
        return;
    m_settings.SetGroupVolume(kVolumeGroup[kind], volume);
}

void SettingsScreen::WriteVolumeText(UiMovie& movie, int32_t kind)
{
    Format text("${0} %");
    // Rounds to the nearest percent: 0.456 gives 45.6 + 0.5 = 46.1, shown as 46 %. The kind must
    // be 0-3, because it indexes kVolumeField directly.
    text << static_cast<int32_t>(static_cast<float>(GetVolume(kind) * 100.0f) + 0.5f);
    movie.SetVariable(kVolumeField[kind], UiMovieValue(text.CStr()));
}

// A volume never rests strictly between 0 and 0.001 or between 0.999 and 1:
// a step that would end there goes to the end.
void SettingsScreen::StepVolume(int32_t kind, float step, bool up)
{
    float volume = GetVolume(kind);
    float changed = 0.0f;
    if (up)
    {
        // A volume within 0.001 of an end is treated as that end before stepping.
        if (volume > 0.999f)
            volume = 1.0f;
        changed = volume + step;
        // Up from 0.995 by 0.01 gives 1.005, which is clamped to 1. Up from 0.9995 snaps to 1
        // first, the step also ends at 1, and the equality check below skips both the write and
        // the sound.
        if (changed > 0.999f || changed >= 1.0f)
            changed = 1.0f;
    }
    else
    {
        if (volume < 0.001f)
            volume = 0.0f;
        changed = volume - step;
        if (changed < 0.001f || !(changed > 0.0f))
            changed = 0.0f;
    }
    // At an end nothing is written and no cursor sound plays, so holding a button at 0 % or 100 %
    // stays silent.
    if (changed == volume)
        return;
    SetVolume(kind, changed);
    if (UiMovie* movie = m_menu.GetMovie())
        WriteVolumeText(*movie, kind);
    m_menu.PlayMenuSound(kSoundMoveCursor);
}

void SettingsScreen::RefreshOptionTexts(UiMovie& movie)
{
    // The resolution text is skipped when the index lies outside the list.
    if (m_currentResolution < m_resolutions.Size())
    {
        Format text("${0} x {1}");
        text << static_cast<uint32_t>(m_resolutions[m_currentResolution].width)
             << static_cast<uint32_t>(m_resolutions[m_currentResolution].height);
        movie.SetVariable("txtResolution.text", UiMovieValue(text.CStr()));
    }
    static const char* const kShadows[] = {"Label_Off", "Label_Low", "Label_High"};
    static const char* const kParticles[] = {"Label_Low", "Label_Medium", "Label_High"};
    movie.SetVariable("txtVerticalSync.text", UiMovieValue(OnOff(m_options.verticalSync)));
    movie.SetVariable("antiAliasingOption.txtAntiAliasing.text", UiMovieValue(OnOff(m_options.antialiasing)));
    // Clamping keeps an out-of-range saved level from indexing past the label tables; for example,
    // shadows 5 shows the high label.
    movie.SetVariable("txtShadows.text", UiMovieValue(kShadows[std::clamp(m_options.shadows, 0, 2)]));
    movie.SetVariable("txtParticles.text", UiMovieValue(kParticles[std::clamp(m_options.particles, 0, 2)]));
    movie.SetVariable("txtLighting.text", UiMovieValue(m_options.lighting == 1 ? "Label_High" : "Label_Low"));
    movie.SetVariable("txtPostEffects.text", UiMovieValue(OnOff(m_options.postEffects)));
}

void SettingsScreen::Enter()
{
    UiMovie* movie = m_menu.GetMovie();
    if (movie != nullptr)
        EnterScreenFrame(*movie, String("Settings"));
    ProfileManager* profile = m_host.GetProfile();
    if (profile != nullptr)
    {
        // Without a profile, the options keep whatever they held before this visit.
        const GameSettings& saved = profile->GetSettings();
        m_options.antialiasing = saved.GetAntialiasing();
        m_options.verticalSync = saved.GetVerticalSync();
        m_options.shadows = saved.GetShadows();
        m_options.particles = saved.GetParticles();
        m_options.lighting = saved.GetLighting();
        m_options.postEffects = saved.GetPostEffects();
    }
    // In a match the world's own options count, vertical sync aside.
    const bool inMatch = m_host.IsInMatch();
    GraphicsOptions world;
    if (inMatch && m_settings.GetMatchGraphics(world))
    {
        // The world's options carry no vertical sync setting of their own here, so the saved value
        // is copied into them before they replace the rest.
        world.verticalSync = m_options.verticalSync;
        m_options = world;
    }
    // The entry volumes are kept so that cancel can restore them; Back does not use them.
    for (int32_t kind = 0; kind < kVolumeKinds; ++kind)
        m_savedVolumes[kind] = GetVolume(kind);
    if (movie != nullptr)
    {
        for (int32_t kind = 0; kind < kVolumeKinds; ++kind)
            WriteVolumeText(*movie, kind);
        // Five info-bar prompts: 0 and 2 are shown, and 1, 3 and 4 are hidden. Prompt 2 then reads
        // the accept label.
        const uint32_t prompts[] = {kPromptShown, kPromptHidden, kPromptShown, kPromptHidden, kPromptHidden};
        for (uint32_t prompt = 0; prompt < 5; ++prompt)
            SetInfoBarButton(*movie, prompt, prompts[prompt]);
        SetInfoBarButtonText(*movie, kPromptSquare, String("Label_Accept"));
    }
    // The world stops drawing behind the page while the page is open; LeavePage and Leave turn it
    // back on.
    if (inMatch)
        m_settings.SetMatchRenderingEnabled(false);
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &SettingsScreen::OnRolledOver,
                        &SettingsScreen::OnRolledOut, &SettingsScreen::OnReleased);
    // The shared listener set covers only roll-over, roll-out and release, so presses get their
    // own listener, kept in m_pressed. Leave disconnects both.
    m_pressed =
        SharedPtr<ButtonListener>(new MethodListener<SettingsScreen>(*this, &SettingsScreen::OnPressed));
    m_menu.GetButtonSignals().pressed.Connect(m_pressed);
    if (movie != nullptr)
    {
        movie->Advance(0.0f);
        RefreshOptionTexts(*movie);
        // The anti-aliasing row is hidden when the device cannot multisample, yet its value is
        // still saved on accept.
        if (!m_settings.SupportsAntialiasing())
            movie->SetVariable("antiAliasingOption._visible", UiMovieValue(false));
    }
    m_repeat = kIdle;
    m_state = kEditing;
    // What the page shows on entry, for scripted runs that check it.
    std::fprintf(stderr, "menu: settings page; sound %d %%, music %d %%, ambience %d %%; shadows %d\n",
                 static_cast<int>(GetVolume(0) * 100.0f + 0.5f),
                 static_cast<int>(GetVolume(1) * 100.0f + 0.5f),
                 static_cast<int>(GetVolume(3) * 100.0f + 0.5f), static_cast<int>(m_options.shadows));
}

void SettingsScreen::Leave()
{
    if (m_pressed)
        m_menu.GetButtonSignals().pressed.Disconnect(m_pressed);
    m_listeners.Disconnect(m_menu.GetButtonSignals());
    if (m_host.IsInMatch())
        m_settings.SetMatchRenderingEnabled(true);
}

void SettingsScreen::Update()
{
    if (m_state == kEditing)
        UpdateEditing();
    else if (m_state == kSaving)
        UpdateSaving();
}

void SettingsScreen::UpdateEditing()
{
    // Only this page's timer drives repeats: a press starts it at 0 and a release stops it.
    m_repeatTimer->Update();
    // After 0.5 s of holding, repeating begins and the timer restarts. From then on, each 0.05 s
    // of elapsed time lets one step through.
    if (m_repeat == kFirstRepeatPending && m_repeatTimer->GetElapsed() >= kFirstRepeatSeconds)
    {
        m_repeatTimer->SetElapsed(0.0f);
        m_repeat = kRepeating;
    }
    else if (m_repeat == kRepeating && m_repeatTimer->GetElapsed() >= kRepeatSeconds)
    {
        m_repeatTimer->SetElapsed(0.0f);
        // Repeat steps use the frame time, at most 1, as the amount; at 60 frames per second that
        // is about 0.017 per step.
        const float step = m_settings.GetFrameTime();
        for (const VolumeButton& button : kVolumeButtons)
        {
            if (m_menu.IsButtonDown(button.name))
            {
                StepVolume(button.kind, step, button.up);
                break;
            }
        }
    }
    // Back keeps the volumes of this visit in force without saving them.
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        LeavePage();
}

void SettingsScreen::UpdateSaving()
{
    ProfileManager* profile = m_host.GetProfile();
    // Waits each frame while the profile save runs; without a profile it goes on at once.
    if (profile != nullptr && profile->IsSaving())
        return;
    // Releases the holds that Accept set: lobby joins and, in a match, the post-game pages.
    m_host.SetJoinOnHold(false);
    if (m_host.IsInMatch())
        m_settings.SetPostGameHold(false);
    LeavePage();
}

void SettingsScreen::LeavePage()
{
    const bool inMatch = m_host.IsInMatch();
    m_menu.SetSwitchSound(kSoundBack);
    // A match returns to the pause page; otherwise the page returns to the main menu.
    m_menu.SwitchPage(inMatch ? kPagePause : kPageMainMenu);
    if (inMatch)
        m_settings.SetMatchRenderingEnabled(true);
}

void SettingsScreen::Accept()
{
    const Resolution mode =
        m_currentResolution < m_resolutions.Size() ? m_resolutions[m_currentResolution] : Resolution{0, 0};
    m_settings.RequestDisplayMode(mode.width, mode.height, m_settings.IsFullscreen(),
                                  m_options.verticalSync == 1);
    m_menu.UpdateWidescreen();
    if (m_host.IsInMatch())
    {
        // The match's post-game pages wait until UpdateSaving finishes, and the world gets the
        // edited options, vertical sync aside.
        m_settings.SetPostGameHold(true);
        m_settings.ApplyMatchGraphics(m_options);
    }
    if (ProfileManager* profile = m_host.GetProfile())
    {
        GameSettings& saved = profile->GetSettings();
        // The voice volume is never stored; only sound, music and ambience are saved.
        saved.SetSoundVolume(GetVolume(0));
        saved.SetMusicVolume(GetVolume(1));
        saved.SetAmbienceVolume(GetVolume(3));
        saved.SetAntialiasing(m_options.antialiasing);
        saved.SetLighting(m_options.lighting);
        saved.SetParticles(m_options.particles);
        saved.SetPostEffects(m_options.postEffects);
        saved.SetResolution(mode.width, mode.height);
        saved.SetShadows(m_options.shadows);
        saved.SetVerticalSync(m_options.verticalSync);
        // Joins are held in both branches, so UpdateSaving always has a hold to release.
        m_host.SetJoinOnHold(true);
        profile->SaveSettings();
    }
    else
    {
        m_host.SetJoinOnHold(true);
    }
    m_state = kSaving;
}

bool SettingsScreen::StepOption(const String& name)
{
    // Three-level options cycle. Previous adds 2 modulo 3, so shadows go 0 to 2 and 2 to 1; next
    // adds 1, so 2 goes to 0. Two-state options flip on either button.
    if (name == "btnVerticalSyncPrevious" || name == "btnVerticalSyncNext")
        m_options.verticalSync = Toggle(m_options.verticalSync);
    else if (name == "btnAntiAliasingPrevious" || name == "btnAntiAliasingNext")
        m_options.antialiasing = Toggle(m_options.antialiasing);
    else if (name == "btnShadowsPrevious")
        m_options.shadows = (m_options.shadows + 2) % 3;
    else if (name == "btnShadowsNext")
        m_options.shadows = (m_options.shadows + 1) % 3;
    else if (name == "btnParticlesPrevious")
        m_options.particles = (m_options.particles + 2) % 3;
    else if (name == "btnlParticlesNext")
        m_options.particles = (m_options.particles + 1) % 3;
    else if (name == "btnLightingPrevious" || name == "btnLightingNext")
        m_options.lighting = (m_options.lighting + 1) % 2;
    else if (name == "btnPostEffectsPrevious" || name == "btnPostEffectsNext")
        m_options.postEffects = Toggle(m_options.postEffects);
    else
        return false;
    return true;
}

void SettingsScreen::OnPressed(const String& buttonName)
{
    bool volume = false;
    for (const VolumeButton& button : kVolumeButtons)
    {
        if (buttonName == button.name)
        {
            StepVolume(button.kind, kVolumeStep, button.up);
            volume = true;
            break;
        }
    }
    UiMovie* movie = m_menu.GetMovie();
    if (!volume)
    {
        // At the ends of the list the resolution buttons change nothing. In range, the page frame
        // is entered again and the info bar is laid out again.
        const bool next = buttonName == "btnResolutionNext";
        const bool previous = buttonName == "btnResolutionPrevious";
        if ((next && m_currentResolution + 1 < m_resolutions.Size()) || (previous && m_currentResolution > 0))
        {
            m_currentResolution = next ? m_currentResolution + 1 : m_currentResolution - 1;
            if (movie != nullptr)
            {
                EnterScreenFrame(*movie, String("Settings"));
                SetInfoBarLayout(*movie, false);
            }
        }
        else if (!next && !previous)
        {
            StepOption(buttonName);
        }
    }
    // The texts refresh after every press, whatever the press changed.
    if (movie != nullptr)
        RefreshOptionTexts(*movie);
    // Every press, Circle and Square included, restarts the hold timer; only a held volume button
    // turns that into repeats.
    m_repeatTimer->SetElapsed(0.0f);
    m_repeatTimer->SetRunning(true);
    m_repeat = kFirstRepeatPending;
}

void SettingsScreen::OnReleased(const String& buttonName)
{
    // Cancel restores each kind's entry volume; SetVolume ignores the write for the voice kind.
    if (buttonName == "btnCircle")
    {
        // Cancel: the volumes go back to what they were on entry.
        for (int32_t kind = 0; kind < kVolumeKinds; ++kind)
            SetVolume(kind, m_savedVolumes[kind]);
        LeavePage();
    }
    else if (buttonName == "btnSquare")
    {
        Accept();
    }
    // Any release ends repeating, including a release that left the page.
    m_repeat = kIdle;
    m_repeatTimer->SetRunning(false);
}

void SettingsScreen::OnRolledOver(const String& buttonName)
{
    // A negative row means the button has no help text, and the help line stays as it is.
    const int32_t row = FindPageButton(kHelp, sizeof(kHelp) / sizeof(kHelp[0]), buttonName);
    if (row < 0)
        return;
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, kHelp[row].helpKey);
}

void SettingsScreen::OnRolledOut(const String&)
{
    // Roll-out writes "$" to the help line for any button.
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}
