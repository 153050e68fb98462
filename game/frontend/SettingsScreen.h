#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "game/frontend/PageListeners.h"
#include "game/frontend/SettingsHost.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;
class Timer;
class UiMovie;

// The player's settings: four volumes heard at once, the screen resolution
// and six graphics options that take effect on accept. Accept writes the
// whole settings record, saves it and leaves once the save has ended; the
// Circle button puts the volumes back as they were on entry, while the back
// action keeps them in force without saving them.
class SettingsScreen final : public MenuPage
{
public:
    struct Resolution
    {
        int32_t width;
        int32_t height;
    };

    SettingsScreen(KitMenuManager& menu, FrontEndHost& host, SettingsHost& settings);
    ~SettingsScreen() override;

    void Enter() override;
    void Leave() override;
    void Update() override;

    // Volume kinds: 0 sound, 1 music, 2 voice (always full), 3 ambience.
    float GetVolume(int32_t kind);
    const Vector<Resolution>& GetResolutions() const { return m_resolutions; }
    uint32_t GetCurrentResolution() const { return m_currentResolution; }
    const GraphicsOptions& GetOptions() const { return m_options; }
    bool IsSaving() const { return m_state == kSaving; }

private:
    enum PageState : int32_t
    {
        kEditing,
        kSaving,
    };
    enum RepeatState : int32_t
    {
        kIdle,
        kFirstRepeatPending,
        kRepeating,
    };

    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);
    void OnPressed(const String& buttonName);

    void SetVolume(int32_t kind, float volume);
    void StepVolume(int32_t kind, float step, bool up);
    void WriteVolumeText(UiMovie& movie, int32_t kind);
    void RefreshOptionTexts(UiMovie& movie);
    bool StepOption(const String& buttonName);
    void UpdateEditing();
    void UpdateSaving();
    void Accept();
    void LeavePage();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    SettingsHost& m_settings;
    float m_savedVolumes[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_state = kEditing;
    OwnerPtr<Timer> m_repeatTimer;
    PageListeners m_listeners;
    SharedPtr<ButtonListener> m_pressed;
    int32_t m_repeat = kIdle;
    Vector<Resolution> m_resolutions;
    uint32_t m_currentResolution = 0;
    GraphicsOptions m_options;
};
