/*
 * Checks the audio record types and the global tables built from them, without any content
 * package. The fixture creates the class registry, registers the audio types and empties the
 * channel-limit and record-map tables before each test, and empties them again afterwards. Records
 * are made here with a name but left unresolved, so each test calls AfterLoad itself. The order
 * the tests rely on is: resolve records with AfterLoad, then call BuildSoundRecordMaps, then look
 * records up by name.
 */
#include "game/audio/AudioConfiguration.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/PropertyDescriptor.h"
#include "game/audio/AudioProperties.h"
#include "game/audio/SoundChannelLimits.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Shared by every test and never reset, so each record made in one run gets an id no other record
// has.
uint64_t g_nextId = 0x5a0000;

// The record is only named here, so it stays unresolved until the caller runs AfterLoad.
template <class Record> std::unique_ptr<Record> MakeRecord(const char* name)
{
    auto record = std::make_unique<Record>(++g_nextId);
    record->SetName(name);
    return record;
}

// Only the type's own properties are read, in the order they were registered, so the result can be
// compared with an expected order and not just a set.
std::vector<uint64_t> KeysOf(const TypeDescriptor* type)
{
    std::vector<uint64_t> keys;
    for (size_t i = 0; i < type->GetOwnProperties().Size(); ++i)
        keys.push_back(type->GetOwnProperties()[i]->GetName());
    return keys;
}

// Builds the expected list as string ids, so it compares like for like with KeysOf.
std::vector<uint64_t> Ids(std::initializer_list<const char*> names)
{
    std::vector<uint64_t> ids;
    for (const char* name : names)
        ids.push_back(MakeStringId(name).GetValue());
    return ids;
}

class AudioConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry must exist before the types register into it. The two global tables outlive
        // a test, so they are emptied here too, or one test would see another's entries.
        ClassRegistry::Create();
        RegisterAudioTypes();
        ClearSoundChannelLimits();
        ClearSoundRecordMaps();
    }
    void TearDown() override
    {
        // The current pointer is dropped first, because it may point at properties owned by the
        // finished test body.
        AudioProperties::SetCurrent(nullptr);
        ClearSoundChannelLimits();
        ClearSoundRecordMaps();
        ClassRegistry::Destroy();
    }
};

} // namespace

TEST_F(AudioConfigurationTest, KeysAreRegisteredInContentOrder)
{
    RegisterAudioTypes(); // a second registration adds no key twice
    for (const char* type : {"wave", "sound_1d", "sound_3d", "music", "audio"})
        EXPECT_TRUE(ClassRegistry::Get()->Contains(MakeStringId(type).GetValue())) << type;
    // The expected lists give the order as well as the contents; a 3D record puts range and
    // threshold between volume and streaming.
    EXPECT_EQ(KeysOf(WaveRecord::StaticType()), Ids({"name", "volume", "bank_index"}));
    EXPECT_EQ(KeysOf(Sound1DRecord::StaticType()),
              Ids({"name", "volume", "streaming", "max_num_channels_globally", "waves"}));
    EXPECT_EQ(KeysOf(Sound3DRecord::StaticType()), Ids({"name", "volume", "range", "threshold", "streaming",
                                                        "max_num_channels_globally", "waves"}));
    EXPECT_EQ(KeysOf(MusicRecord::StaticType()), Ids({"name", "volume", "bank_index"}));
    EXPECT_EQ(KeysOf(AudioProperties::StaticType()),
              Ids({"audio_offset_y", "master_volume", "sound_volume", "music_volume", "ambience_volume",
                   "wave_1d_bank_file_name", "wave_3d_bank_file_name", "music_bank_file_name",
                   "sound_1d_container", "sound_3d_container", "music_container"}));
}

TEST_F(AudioConfigurationTest, AfterLoadDerivesTheKindOfA2DSoundFromItsName)
{
    // Going by the table, a bare "menu" or "interface" falls to GameWorld, while "menu_back" gives
    // Menu and "interface_generic_undo" gives Interface.
    const struct
    {
        const char* name;
        int32_t kind;
    } cases[] = {
        {"menu_back", Sound1DRecord::kMenu},      {"menu", Sound1DRecord::kGameWorld},
        {"interface", Sound1DRecord::kGameWorld}, {"interface_generic_undo", Sound1DRecord::kInterface},
        {"intro_x", Sound1DRecord::kGameWorld},   {"general_rumble", Sound1DRecord::kGameWorld},
    };
    for (const auto& c : cases)
    {
        auto record = MakeRecord<Sound1DRecord>(c.name);
        // A new record counts as unresolved until AfterLoad sets its kind and name id.
        EXPECT_TRUE(record->IsUnresolved());
        record->AfterLoad();
        EXPECT_EQ(record->GetKind(), c.kind) << c.name;
        EXPECT_EQ(record->GetNameId(), MakeStringId(c.name)) << c.name;
        EXPECT_FALSE(record->IsUnresolved());
    }
}

TEST_F(AudioConfigurationTest, AfterLoadDerivesKindAndThemeOfMusicFromItsName)
{
    const struct
    {
        const char* name;
        int32_t kind;
        int32_t theme;
    } cases[] = {
        {"ambience_grass_day.wav", MusicRecord::kDayAmbience, MusicRecord::kGrass},
        {"ambience_snow_night.wav", MusicRecord::kNightAmbience, MusicRecord::kSnow},
        {"ambience_rock_day.wav", MusicRecord::kDayAmbience, MusicRecord::kRock},
        {"ambience_rock_dusk.wav", MusicRecord::kNightAmbience, MusicRecord::kRock},
        {"ambience_rock_", MusicRecord::kNightAmbience, MusicRecord::kRock},
        {"ambience_sand_day.wav", MusicRecord::kGameMusic, MusicRecord::kGrass},
        {"menu_theme.wav", MusicRecord::kMenuMusic, MusicRecord::kGrass},
        {"music_smokeyblues.wav", MusicRecord::kGameMusic, MusicRecord::kGrass},
        {"abc", MusicRecord::kGameMusic, MusicRecord::kGrass},
    };
    for (const auto& c : cases)
    {
        auto record = MakeRecord<MusicRecord>(c.name);
        record->AfterLoad();
        EXPECT_EQ(record->GetKind(), c.kind) << c.name;
        EXPECT_EQ(record->GetTheme(), c.theme) << c.name;
    }
}

TEST_F(AudioConfigurationTest, TheFirstRecordOfANameKeepsItsChannelLimit)
{
    // A 1D record and a 3D record share one name, so they compete for the same entry in the
    // channel-limit table.
    auto first = MakeRecord<Sound1DRecord>("unit_walk");
    auto second = MakeRecord<Sound3DRecord>("unit_walk");
    auto unlimited = MakeRecord<Sound1DRecord>("menu_back");
    first->SetMaxChannelsGlobally(2);
    second->SetMaxChannelsGlobally(5);
    // The order of AfterLoad decides the outcome: the first record to resolve stores 2, and the
    // second record's 5 does not replace it.
    first->AfterLoad();
    second->AfterLoad();
    unlimited->AfterLoad();
    uint32_t limit = 0;
    ASSERT_TRUE(FindSoundChannelLimit(MakeStringId("unit_walk"), limit));
    EXPECT_EQ(limit, 2u);
    EXPECT_FALSE(FindSoundChannelLimit(MakeStringId("menu_back"), limit)) << "a limit of 0 is no limit";
}

TEST_F(AudioConfigurationTest, RecordsAreFoundByNameOnceAllAreResolved)
{
    auto properties = std::make_unique<AudioProperties>(++g_nextId);
    auto rumble = MakeRecord<Sound1DRecord>("general_rumble");
    auto critical = MakeRecord<Sound3DRecord>("tile_critical");
    auto music = MakeRecord<MusicRecord>("music_a.wav");
    auto wave = MakeRecord<WaveRecord>("rumble.wav");
    rumble->AddWave(wave.get());
    properties->AddSound1D(rumble.get());
    properties->AddSound3D(critical.get());
    properties->AddMusic(music.get());

    // With no current properties there is nothing to check, so the answer is false even though
    // every record here is unresolved.
    EXPECT_FALSE(AnyAudioRecordUnresolved()) << "no configuration, nothing to wait for";
    AudioProperties::SetCurrent(properties.get());
    // The unary plus turns each captureless lambda into a plain function pointer, so all three
    // share one type in the initializer list. The check runs before each step, so the answer is
    // true before each record resolves.
    for (auto step : {+[](Sound1DRecord&r, Sound3DRecord&, MusicRecord&) { r.AfterLoad(); },
                      +[](Sound1DRecord&, Sound3DRecord&r, MusicRecord&) { r.AfterLoad(); },
                      +[](Sound1DRecord&, Sound3DRecord&, MusicRecord&r) { r.AfterLoad(); }})
    {
        EXPECT_TRUE(AnyAudioRecordUnresolved());
        step(*rumble, *critical, *music);
    }
    // The wave is reached only through rumble's wave list, yet it still holds the answer at true.
    EXPECT_TRUE(AnyAudioRecordUnresolved()) << "one wave is still unresolved";
    wave->AfterLoad();
    EXPECT_FALSE(AnyAudioRecordUnresolved());

    // The maps are built once everything is resolved. There is one map per dimension, so a 1D name
    // is not found in the 3D map.
    BuildSoundRecordMaps();
    EXPECT_EQ(FindSoundContainer1D(MakeStringId("general_rumble")), rumble.get());
    EXPECT_EQ(FindSoundContainer3D(MakeStringId("tile_critical")), critical.get());
    EXPECT_EQ(FindSoundContainer3D(MakeStringId("general_rumble")), nullptr);
    EXPECT_EQ(FindSoundContainer1D(MakeStringId("no_such_sound")), nullptr);
    // These static accessors read the containers of the current properties.
    EXPECT_EQ(AudioProperties::GetSound1DContainerCount(), 1u);
    EXPECT_EQ(*AudioProperties::Sound3DContainersBegin(), critical.get());
    EXPECT_EQ(AudioProperties::MusicContainersEnd() - AudioProperties::MusicContainersBegin(), 1);
}

TEST_F(AudioConfigurationTest, WithoutAConfigurationTheAccessorsGiveNeutralValues)
{
    // Loading nothing leaves no current configuration. The accessors then give neutral values:
    // offset 0, master volume 1, an empty file name and an empty range.
    LoadAudioProperties(nullptr);
    EXPECT_EQ(AudioProperties::GetCurrent(), nullptr);
    EXPECT_EQ(AudioProperties::GetAudioOffsetY(), 0.0f);
    EXPECT_EQ(AudioProperties::GetMasterVolume(), 1.0f);
    EXPECT_TRUE(AudioProperties::GetMusicBankFileName().IsEmpty());
    EXPECT_EQ(AudioProperties::Sound1DContainersBegin(), AudioProperties::Sound1DContainersEnd());
    BuildSoundRecordMaps();
    EXPECT_EQ(FindSoundContainer1D(MakeStringId("general_rumble")), nullptr);
}

TEST_F(AudioConfigurationTest, AMissingRecordIsReportedOncePerName)
{
    // Counts each occurrence of the "audio:" marker in the captured text, searching on from one
    // character past the last match.
    auto count = [](const std::string& text)
    {
        size_t lines = 0;
        for (size_t at = text.find("audio:"); at != std::string::npos; at = text.find("audio:", at + 1))
            ++lines;
        return lines;
    };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(FindSoundContainer1D(MakeStringId("no_such_sound")), nullptr);
    EXPECT_EQ(FindSoundContainer1D(MakeStringId("no_such_sound")), nullptr);
    EXPECT_EQ(FindSoundContainer3D(MakeStringId("other_sound")), nullptr);
    // The second miss on "no_such_sound" adds nothing, and "other_sound" adds its own line, which
    // gives 2.
    EXPECT_EQ(count(::testing::internal::GetCapturedStderr()), 2u);
}
