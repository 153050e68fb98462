/*
 * Builds a small content package in memory and loads it through the serialiser. The package holds
 * one audio properties object, one wave inside one 1D sound, a 3D sound, a wrongly typed list
 * entry and one music track. It then checks that LoadAudioProperties resolves every record and
 * fills the accessors, the name maps and the channel limits. There is no fixture, so the test
 * empties the global state itself at the end.
 */
#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioProperties.h"
#include "game/audio/SoundChannelLimits.h"
#include "game/match/RuleContent.h"

#include <gtest/gtest.h>

// The configuration as a content package brings it: written, read back and
// resolved through the serialiser.
TEST(AudioContent, TheConfigurationComesUpFromTheContentPackage)
{
    RuleContent content;
    RegisterAudioTypes();
    const char* scope = "AudioProperties";
    // The first argument is the registered type name and the second is the object's own name.
    // Every object goes into the same scope.
    SerialisableObject& audio = content.Add("audio", "AudioProperties", scope);
    SetFloat(audio, "audio_offset_y", 1.5f);
    SetFloat(audio, "master_volume", 0.9f);
    SetText(audio, "wave_1d_bank_file_name", "sound_1d.bank");
    SetText(audio, "music_bank_file_name", "music.bank");

    SerialisableObject& wave = content.Add("wave", "menu_back_1", scope);
    SetInt(wave, "bank_index", 4);
    SetFloat(wave, "volume", 0.5f);
    SerialisableObject& back = content.Add("sound_1d", "menu_back", scope);
    // The record's "name" property is set separately from its object name; it is this property
    // that name lookups and kind derivation use.
    SetText(back, "name", "menu_back");
    SetInt(back, "max_num_channels_globally", 2);
    AddObject(back, "waves", &wave);
    AddObject(audio, "sound_1d_container", &back);

    SerialisableObject& critical = content.Add("sound_3d", "tile_critical", scope);
    SetText(critical, "name", "tile_critical");
    SetFloat(critical, "range", 100.0f);
    SetFloat(critical, "threshold", 0.25f);
    AddObject(audio, "sound_3d_container", &critical);
    // A record of the wrong type in a list is stored as an empty entry.
    AddObject(audio, "sound_3d_container", &back);

    SerialisableObject& night = content.Add("music", "ambience_snow_night", scope);
    SetText(night, "name", "ambience_snow_night.wav");
    SetInt(night, "bank_index", 7);
    AddObject(audio, "music_container", &night);

    // The package must read back without error before LoadAudioProperties is given its group. That
    // call makes the configuration current and resolves all the records, with no AfterLoad calls
    // here.
    ASSERT_EQ(content.Load(), ReadResult::Ok);
    LoadAudioProperties(content.Group());
    ASSERT_NE(AudioProperties::GetCurrent(), nullptr);
    EXPECT_FALSE(AnyAudioRecordUnresolved());
    EXPECT_EQ(AudioProperties::GetAudioOffsetY(), 1.5f);
    EXPECT_EQ(AudioProperties::GetMasterVolume(), 0.9f);
    EXPECT_EQ(AudioProperties::GetWave1DBankFileName(), String("sound_1d.bank"));
    EXPECT_EQ(AudioProperties::GetMusicBankFileName(), String("music.bank"));
    // A bank file name that was never set reads back empty.
    EXPECT_TRUE(AudioProperties::GetWave3DBankFileName().IsEmpty());

    BuildSoundRecordMaps();
    const Sound1DRecord* menu = FindSoundContainer1D(MakeStringId("menu_back"));
    ASSERT_NE(menu, nullptr);
    // The kind comes from "menu_back" here, and the limit of 2 reaches the channel-limit table
    // through loading.
    EXPECT_EQ(menu->GetKind(), Sound1DRecord::kMenu);
    ASSERT_EQ(menu->GetWaves().Size(), 1u);
    EXPECT_EQ(menu->GetWaves()[0]->GetBankIndex(), 4);
    uint32_t limit = 0;
    EXPECT_TRUE(FindSoundChannelLimit(MakeStringId("menu_back"), limit));
    EXPECT_EQ(limit, 2u);
    const Sound3DRecord* tile = FindSoundContainer3D(MakeStringId("tile_critical"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetRange(), 100.0f);
    // The wrongly typed second entry still counts, so the count is 2 and the entry at index 1 is
    // null.
    EXPECT_EQ(AudioProperties::GetSound3DContainerCount(), 2u);
    EXPECT_EQ(AudioProperties::Sound3DContainersBegin()[1], nullptr);
    const MusicRecord* track = *AudioProperties::MusicContainersBegin();
    EXPECT_EQ(track->GetKind(), MusicRecord::kNightAmbience);
    EXPECT_EQ(track->GetTheme(), MusicRecord::kSnow);

    // Clears the current configuration and both global tables by hand, since no fixture does it.
    AudioProperties::SetCurrent(nullptr);
    ClearSoundRecordMaps();
    ClearSoundChannelLimits();
}
