/*
 * Drives the settings page through a front-end bed and checks what its buttons leave behind. Each
 * test builds a SettingsBed, which starts the menu on the main menu or, inside a match, on the
 * pause page. It then opens the settings page with Open and clicks buttons by name. Results are
 * read back from the fake settings host (its volumes, world options and log of display and world
 * calls), from the profile's saved settings, from the movie's text variables, and from the sounds
 * taken since the last TakeSounds.
 */
#include "FrontEndBed.h"

#include "game/frontend/SettingsScreen.h"
#include "game/ui/input/InputAction.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Page numbers passed to the menu's SwitchPage; leaving settings must land on the page it was
// opened from.
constexpr uint32_t kPageSettings = 9;
constexpr uint32_t kPagePause = 13;

using Strings = std::vector<std::string>;

struct SettingsBed : FrontEndBed
{
    // The startup size is the display size the resolution list must contain; the default 1280x720
    // is the largest mode the resolution test expects.
    explicit SettingsBed(std::pair<int32_t, int32_t> startup = {1280, 720}, bool inMatch = false)
    {
        // The host is filled before Start, so the menu that starts already sees the settings host
        // and, in a match, the recording match.
        settings.startup = startup;
        host.settingsHost = &settings;
        if (inMatch)
            host.match = &match;
        Start();
        // Seeds the info bar text in the recording movie before any page writes it.
        movie->variables["frmInfoBar.txtInfoText.text"] = UiMovieValue("$");
        // The page settings is opened from: pause in a match, otherwise the main menu; the cancel
        // and accept tests expect a return to it.
        menu.SwitchPage(inMatch ? kPagePause : kPageMainMenu);
    }

    void Open()
    {
        menu.SwitchPage(kPageSettings);
        // Drops the sounds of entering the page, so later TakeSounds calls return only what the
        // test's clicks cause.
        TakeSounds();
    }

    // Every graphics option saved at its first value.
    void ZeroOptions()
    {
        // Each setter is called through a member pointer with 0. The option test relies on this
        // start: shadows at 0 read Label_Off, so Next steps to Low, then High, then back to Off.
        for (auto set :
             {&GameSettings::SetAntialiasing, &GameSettings::SetVerticalSync, &GameSettings::SetShadows,
              &GameSettings::SetParticles, &GameSettings::SetLighting, &GameSettings::SetPostEffects})
            (profile.settings.*set)(0);
    }

    // Unchecked cast; valid only while page kPageSettings holds a SettingsScreen.
    SettingsScreen& Page() { return *static_cast<SettingsScreen*>(menu.GetPage(kPageSettings)); }

    std::string Text(const char* path)
    {
        const auto found = movie->variables.find(path);
        // A variable the page never wrote reads "<unset>", so a failed expectation shows a
        // readable value instead of a missing key.
        return found == movie->variables.end() ? "<unset>" : RecordingUiMovie::Describe(found->second);
    }

    // A press and its release over the same button.
    void Click(const char* name)
    {
        // Both events go to the same button because the page acts on a press and its release over
        // one name.
        Button("ButtonPressed", name);
        Button("ButtonReleased", name);
    }

    // Its volumes are indexed 0 voice, 1 sound, 2 music, 3 ambient, the same order as the fields
    // array in the volume test.
    FakeSettingsHost settings;
    RecordingMatch match;
};
} // namespace

// A step that would leave a volume within 0.001 of an end goes to the end; a
// volume at its end stays silent; the voice always shows full and only
// sounds when stepped down.
TEST(SettingsScreen, VolumeStepsReachTheEndsAndStaySilentThere)
{
    struct Case
    {
        const char* button;
        // Indexes both settings.volumes and fields; group 0 is the voice, whose stored volume is
        // neither seeded nor checked.
        int32_t group;
        float start;
        float expected;
        const char* text;
        bool sound;
    };
    // The step is 0.01: from 0.3 down gives 0.29, shown as 29 %; from 0.005 down would give -0.005
    // and lands on 0; from 0.995 up lands on 1. A click at an end changes nothing and plays no
    // sound.
    const Case cases[] = {
        {"btnSoundVolumeMin", 1, 0.005f, 0.0f, "$0 %", true},
        {"btnMusicVolumePlus", 2, 0.995f, 1.0f, "$100 %", true},
        {"btnAmbientVolumeMin", 3, 0.3f, 0.29f, "$29 %", true},
        {"btnSoundVolumeMin", 1, 0.0f, 0.0f, "$0 %", false},
        {"btnAmbientVolumePlus", 3, 1.0f, 1.0f, "$100 %", false},
        {"btnVoiceVolumeMin", 0, 0.0f, 0.0f, "$100 %", true},
        {"btnVoiceVolumePlus", 0, 0.0f, 0.0f, "$100 %", false},
    };
    const char* const fields[] = {"txtVoiceVolume.text", "txtSoundVolume.text", "txtMusicVolume.text",
                                  "txtAmbientVolume.text"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button + std::string(" from ") + std::to_string(c.start));
        SettingsBed bed;
        if (c.group > 0)
            bed.settings.volumes[c.group] = c.start;
        bed.Open();
        bed.Click(c.button);
        if (c.group > 0)
        {
            EXPECT_FLOAT_EQ(bed.settings.volumes[c.group], c.expected);
        }
        // The voice field reads 100 % in both of its cases, whatever its button does.
        EXPECT_EQ(bed.Text(fields[c.group]), c.text);
        EXPECT_EQ(bed.TakeSounds(), c.sound ? Strings{"menu_move_cursor"} : Strings{});
    }
}

// A held volume button steps once at the press, waits half a second, then
// steps by the frame time at least every 0.05 s until it is released.
TEST(SettingsScreen, HeldVolumeButtonsRepeatAfterHalfASecond)
{
    FakeClock clock;
    SettingsBed bed;
    // Music is group 2; 0.5 leaves room for every step the test makes without reaching 1.
    bed.settings.volumes[2] = 0.5f;
    bed.Open();
    // The press itself steps once at once, 0.5 to 0.51, before any frame.
    bed.Button("ButtonPressed", "btnMusicVolumePlus");
    EXPECT_FLOAT_EQ(bed.settings.volumes[2], 0.51f);
    // Four 0.1 s frames make 0.4 s, still inside the half-second wait.
    for (int frame = 0; frame < 4; ++frame)
    {
        clock.Advance(0.1);
        bed.Frame();
    }
    EXPECT_FLOAT_EQ(bed.settings.volumes[2], 0.51f) << "still waiting";
    // This brings the time since the press to 0.51 s, just past the wait.
    clock.Advance(0.11);
    bed.Frame(); // the wait is over
    clock.Advance(0.03);
    bed.Frame();
    EXPECT_FLOAT_EQ(bed.settings.volumes[2], 0.51f) << "not yet 0.05 s";
    // Two 0.03 s frames add up past 0.05 s, and only the second one steps, by 0.02.
    clock.Advance(0.03);
    bed.Frame();
    EXPECT_FLOAT_EQ(bed.settings.volumes[2], 0.53f);
    clock.Advance(0.06);
    bed.Frame();
    EXPECT_FLOAT_EQ(bed.settings.volumes[2], 0.55f);
    bed.Button("ButtonReleased", "btnMusicVolumePlus");
    // A full second of frames after the release must not move the volume.
    for (int frame = 0; frame < 10; ++frame)
    {
        clock.Advance(0.1);
        bed.Frame();
    }
    EXPECT_FLOAT_EQ(bed.settings.volumes[2], 0.55f) << "released";
}

// Only listed modes are offered, and always the start-up size in its place;
// stepping stops at both ends.
TEST(SettingsScreen, ResolutionsComeFromTheDeviceWithTheStartupSize)
{
    // 1000x700 is the startup size. The expected list shows it placed by width among the offered
    // modes, between 800x600 and 1024x640.
    SettingsBed bed({1000, 700});
    bed.Open();
    const auto& list = bed.Page().GetResolutions();
    std::vector<std::pair<int32_t, int32_t>> modes;
    for (const SettingsScreen::Resolution& mode : list)
        modes.push_back({mode.width, mode.height});
    EXPECT_EQ(modes,
              (std::vector<std::pair<int32_t, int32_t>>{{800, 600}, {1000, 700}, {1024, 640}, {1280, 720}}));
    EXPECT_EQ(bed.Text("txtResolution.text"), "$1000 x 700");
    // Next at 1280x720 and Previous at 800x600 leave the text unchanged, so stepping stops at the
    // ends instead of wrapping.
    const std::pair<const char*, const char*> steps[] = {
        {"btnResolutionNext", "$1024 x 640"},     {"btnResolutionNext", "$1280 x 720"},
        {"btnResolutionNext", "$1280 x 720"},     {"btnResolutionPrevious", "$1024 x 640"},
        {"btnResolutionPrevious", "$1000 x 700"}, {"btnResolutionPrevious", "$800 x 600"},
        {"btnResolutionPrevious", "$800 x 600"},
    };
    for (const auto& [button, text] : steps)
    {
        bed.Click(button);
        EXPECT_EQ(bed.Text("txtResolution.text"), text) << button;
    }
}

TEST(SettingsScreen, OptionButtonsCycleTheirValues)
{
    struct Case
    {
        const char* button;
        const char* field;
        Strings texts;
    };
    // Each case starts from the zeroed options. The last text shows the wrap back to the first
    // value: particles at 0 read Label_Low, so Next gives Medium, High, then Low again.
    const Case cases[] = {
        {"btnShadowsPrevious", "txtShadows.text", {"Label_High", "Label_Low", "Label_Off"}},
        {"btnShadowsNext", "txtShadows.text", {"Label_Low", "Label_High", "Label_Off"}},
        {"btnlParticlesNext", "txtParticles.text", {"Label_Medium", "Label_High", "Label_Low"}},
        {"btnParticlesPrevious", "txtParticles.text", {"Label_High", "Label_Medium", "Label_Low"}},
        {"btnLightingNext", "txtLighting.text", {"Label_High", "Label_Low"}},
        {"btnLightingPrevious", "txtLighting.text", {"Label_High", "Label_Low"}},
        {"btnVerticalSyncNext", "txtVerticalSync.text", {"Label_On", "Label_Off"}},
        {"btnAntiAliasingPrevious", "antiAliasingOption.txtAntiAliasing.text", {"Label_On", "Label_Off"}},
        {"btnPostEffectsNext", "txtPostEffects.text", {"Label_On", "Label_Off"}},
    };
    for (const Case& c : cases)
    {
        SettingsBed bed;
        bed.ZeroOptions();
        bed.Open();
        for (const std::string& text : c.texts)
        {
            bed.Click(c.button);
            EXPECT_EQ(bed.Text(c.field), text) << c.button;
        }
    }
}

// The Circle button puts the volumes back as they were on entry; the back
// action keeps this visit's volumes in force but writes nothing.
TEST(SettingsScreen, CancelRestoresVolumesAndBackKeepsThem)
{
    for (bool cancel : {true, false})
    {
        SCOPED_TRACE(cancel ? "cancel" : "back");
        SettingsBed bed;
        bed.settings.volumes[2] = 0.8f;
        bed.profile.settings.SetMusicVolume(0.8f);
        bed.Open();
        // Thirty steps of 0.01 take music from 0.8 to 0.5; the checks use EXPECT_NEAR because
        // repeated float steps drift.
        for (int step = 0; step < 30; ++step)
            bed.Click("btnMusicVolumeMin");
        EXPECT_NEAR(bed.settings.volumes[2], 0.5f, 1e-4f);
        // Cancel is the release of btnCircle; back is the Back input action delivered on a frame.
        if (cancel)
            bed.Button("ButtonReleased", "btnCircle");
        else
            bed.Frame({InputAction::Back});
        EXPECT_EQ(bed.menu.GetCurrentPage(), kPageMainMenu);
        EXPECT_NEAR(bed.settings.volumes[2], cancel ? 0.8f : 0.5f, 1e-4f);
        // The profile was set to 0.8 to match the host, so any write of 0.5 would show here.
        EXPECT_FLOAT_EQ(bed.profile.settings.GetMusicVolume(), 0.8f) << "nothing saved";
    }
}

// Accept writes the record, asks for the display mode and leaves once the
// save has ended, holding lobby joins meanwhile; in a match it applies the
// graphics options to the world at once and holds the post-game pages too.
TEST(SettingsScreen, AcceptSavesThenLeaves)
{
    for (bool inMatch : {false, true})
    {
        SCOPED_TRACE(inMatch ? "in a match" : "in the menus");
        SettingsBed bed({1280, 720}, inMatch);
        // The host's world shadows are 2 while the profile's are zeroed. In a match the saved
        // shadows follow the world's 2; in the menus they keep the profile's 0.
        bed.settings.world.shadows = 2;
        bed.settings.volumes[1] = 0.4f;
        bed.ZeroOptions();
        bed.Open();
        // Clears holds recorded on the way in, so only the accept's holds are compared.
        bed.host.holds.clear();
        bed.Click("btnVerticalSyncNext");
        bed.Click("btnLightingNext");
        bed.Click("btnResolutionPrevious");
        // While saving stays true the save has not ended, so the page has to stay on the next
        // frame.
        bed.profile.saving = true;
        // A release of btnSquare is the accept.
        bed.Button("ButtonReleased", "btnSquare");
        bed.Frame();
        EXPECT_EQ(bed.menu.GetCurrentPage(), kPageSettings) << "waiting for the save";
        EXPECT_EQ(bed.host.holds, std::vector<bool>{true});
        const GameSettings& saved = bed.profile.settings;
        EXPECT_FLOAT_EQ(saved.GetSoundVolume(), 0.4f);
        EXPECT_EQ(saved.GetVerticalSync(), 1);
        EXPECT_EQ(saved.GetLighting(), 1);
        EXPECT_EQ(saved.GetShadows(), inMatch ? 2 : 0);
        int32_t width = 0, height = 0;
        saved.GetResolution(width, height);
        // btnResolutionPrevious from the 1280x720 startup size gives 1024x640.
        EXPECT_EQ(std::make_pair(width, height), std::make_pair(1024, 640));
        bed.profile.saving = false;
        bed.Frame();
        EXPECT_EQ(bed.menu.GetCurrentPage(), inMatch ? kPagePause : kPageMainMenu);
        // The page lets go of the hold; the main menu lets go again.
        ASSERT_GE(bed.host.holds.size(), 2u);
        EXPECT_EQ(std::vector<bool>(bed.host.holds.begin(), bed.host.holds.begin() + 2),
                  (std::vector<bool>{true, false}));
        // In a match the world calls are logged around the mode change; in the menus only the
        // display mode is asked for.
        const Strings expected =
            inMatch ? Strings{"hide", "mode 1024x640 full vsync", "hold", "apply", "release", "draw", "draw"}
                    : Strings{"mode 1024x640 full vsync"};
        EXPECT_EQ(bed.settings.log, expected);
        if (inMatch)
        {
            EXPECT_EQ(bed.settings.world.lighting, 1);
        }
    }
}
