#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Drix/Content/ContentTestBed.h"
#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioProperties.h"
#include "game/audio/MusicRecord.h"
#include "game/audio/SoundChannelLimits.h"
#include "game/audio/WaveRecord.h"
#include "platform/sound/SoundBank.h"
#include "tools/contentc/ContentCompiler.h"

namespace fs = std::filesystem;

namespace
{

const char* const kFactions[] = {"kangaroo", "empire", "pirates", "cartel"};

// The 2D names the game builds: the UI sounds, the ready sounds per faction,
// the build menu's, the interface modes' and the turn timer's, the jingles of
// a move and a match's end, the level's entry, the chain's rumble loop, a hit
// bird's bonus and laser, and each faction's taxi and takeover jingle.
std::vector<std::string> Sound1DNames()
{
    std::vector<std::string> names = {"menu_back",
                                      "menu_forward",
                                      "menu_set_option",
                                      "menu_move_cursor",
                                      "menu_player_set_ready",
                                      "menu_player_unset_ready",
                                      "menu_error",
                                      "menu_show_pause_menu",
                                      "menu_hide_pause_menu",
                                      "menu_cannot",
                                      "menu_select",
                                      "interface_buildmenu_navigate",
                                      "interface_buildmenu_buyobject",
                                      "interface_buildmenu_buyunit",
                                      "interface_buildmenu_buytaxi",
                                      "interface_buildmenu_buyshell",
                                      "interface_timer_reached_clock20",
                                      "interface_timer_clock10to0",
                                      "interface_timer_cashtobank",
                                      "interface_timer_confirm_endturn",
                                      "interface_cannonmode_select",
                                      "interface_cannonmode_deselect",
                                      "interface_generic_cannot",
                                      "interface_generic_undo",
                                      "interface_player_joined",
                                      "interface_room_ready",
                                      "interface_unitmode_select",
                                      "interface_unitmode_deselect",
                                      "interface_unitmode_increase_units",
                                      "interface_unitmode_decrease_units",
                                      "interface_unitmode_set_max_units",
                                      "interface_unitmode_set_min_units",
                                      "win",
                                      "lose",
                                      "transition_lose",
                                      "level_entry",
                                      "general_rumble",
                                      "easter_egg_bird_bonus",
                                      "easter_egg_bird_laser"};
    for (const char* faction : kFactions)
    {
        names.push_back(std::string("menu_") + faction + "_ready");
        names.push_back(std::string(faction) + "_taxi_fly");
        names.push_back(std::string(faction) + "_transition");
    }
    return names;
}

// The 3D names: each faction's build, harvest and cannon sounds, the shell's
// flight and impact, the tile sounds, the soldiers' move and a hit bird's.
std::vector<std::string> Sound3DNames()
{
    std::vector<std::string> names = {
        "cannon_impacts", "cannonball_scream",         "pirates_cannon_fire_front",
        "tile_critical",  "tile_broken_self_collapse", "tile_broken_side_collapse",
        "unit_move",      "easter_egg_bird_dying",     "easter_egg_bird_explosion"};
    for (const char* faction : kFactions)
        for (const char* suffix :
             {"_structure_build", "_unit_build", "_unit_build_more", "_harvester_harvest", "_harvester_power",
              "_harvest_power_last", "_cannon_move", "_cannon_fire"})
            names.push_back(faction + std::string(suffix));
    return names;
}

std::vector<Platform::SoundBankEntry> ReadBank(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                     std::istreambuf_iterator<char>());
    std::vector<Platform::SoundBankEntry> entries;
    EXPECT_TRUE(Platform::ReadSoundBankIndex(bytes.data(), bytes.size(), entries)) << path;
    return entries;
}

// The bank entry a wave points at carries the record's name.
void ExpectWaveInBank(const Vector<WaveRecord*>& waves, const std::vector<Platform::SoundBankEntry>& bank,
                      const std::string& name)
{
    ASSERT_EQ(waves.Size(), 1u) << name;
    const int32_t index = waves[0]->GetBankIndex();
    ASSERT_TRUE(index >= 0 && static_cast<size_t>(index) < bank.size()) << name;
    EXPECT_EQ(bank[static_cast<size_t>(index)].name, name);
}

} // namespace

// The authored content as the build compiled it (compiling it again here would
// render every procedural asset anew and take minutes under the sanitizers)
// brings a record for every sound name the game builds, each record's wave in
// its bank, beside the package, under its name.
TEST(AudioContent, EverySoundTheGamePlaysHasItsRecordAndWave)
{
    const fs::path folder = fs::path(VANTORR_ROOT_PACKAGE).parent_path();
    std::ifstream packageFile(VANTORR_ROOT_PACKAGE, std::ios::binary);
    const std::vector<uint8_t> package((std::istreambuf_iterator<char>(packageFile)),
                                       std::istreambuf_iterator<char>());
    ASSERT_FALSE(package.empty()) << "no root package at " << VANTORR_ROOT_PACKAGE;
    ContentTestBed bed;
    RegisterContentClasses();
    ASSERT_TRUE(bed.Load(package));

    LoadAudioProperties(bed.group.Get());
    ASSERT_NE(AudioProperties::GetCurrent(), nullptr);
    EXPECT_FALSE(AnyAudioRecordUnresolved());
    BuildSoundRecordMaps();
    const std::vector<Platform::SoundBankEntry> bank1d =
        ReadBank(folder / AudioProperties::GetWave1DBankFileName().CStr());
    const std::vector<Platform::SoundBankEntry> bank3d =
        ReadBank(folder / AudioProperties::GetWave3DBankFileName().CStr());
    const std::vector<Platform::SoundBankEntry> music =
        ReadBank(folder / AudioProperties::GetMusicBankFileName().CStr());

    for (const std::string& name : Sound1DNames())
    {
        const Sound1DRecord* record = FindSoundContainer1D(MakeStringId(name.c_str()));
        ASSERT_NE(record, nullptr) << name;
        ExpectWaveInBank(record->GetWaves(), bank1d, name);
        // The name picks the group.
        const int32_t kind = name.rfind("menu", 0) == 0        ? Sound1DRecord::kMenu
                             : name.rfind("interface", 0) == 0 ? Sound1DRecord::kInterface
                                                               : record->GetKind();
        EXPECT_EQ(record->GetKind(), kind) << name;
    }
    for (const std::string& name : Sound3DNames())
    {
        const Sound3DRecord* record = FindSoundContainer3D(MakeStringId(name.c_str()));
        ASSERT_NE(record, nullptr) << name;
        EXPECT_GT(record->GetRange(), 0.0f) << name;
        ExpectWaveInBank(record->GetWaves(), bank3d, name);
    }

    // A menu track, an ambience per theme and time of day, and game music of
    // which "music_smokeyblues.wav" is one but not the only one.
    int menuTracks = 0, gameTracks = 0, ambiences[3][2] = {};
    bool smokeyBlues = false;
    for (auto it = AudioProperties::MusicContainersBegin(); it != AudioProperties::MusicContainersEnd(); ++it)
    {
        const MusicRecord* track = *it;
        ASSERT_NE(track, nullptr);
        ASSERT_TRUE(track->GetBankIndex() >= 0 && static_cast<size_t>(track->GetBankIndex()) < music.size());
        EXPECT_EQ(music[static_cast<size_t>(track->GetBankIndex())].name, track->GetName().CStr());
        if (track->GetKind() == MusicRecord::kMenuMusic)
            ++menuTracks;
        else if (track->GetKind() == MusicRecord::kGameMusic)
        {
            ++gameTracks;
            smokeyBlues = smokeyBlues || track->GetName() == String("music_smokeyblues.wav");
        }
        else if (track->GetTheme() >= 0 && track->GetTheme() < 3)
            ++ambiences[track->GetTheme()][track->GetKind() == MusicRecord::kDayAmbience ? 0 : 1];
    }
    EXPECT_EQ(menuTracks, 1);
    EXPECT_GE(gameTracks, 3);
    EXPECT_TRUE(smokeyBlues);
    for (const auto& theme : ambiences)
        for (int count : theme)
            EXPECT_EQ(count, 1);

    AudioProperties::SetCurrent(nullptr);
    ClearSoundRecordMaps();
    ClearSoundChannelLimits();
}
