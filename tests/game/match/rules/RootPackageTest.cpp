/*
 * Loads the root package from disk through POSIX file I/O, after the same type registrations and
 * rule loading the game performs at start-up. The tests check that every rule set is loaded and
 * that a few authored values hold. They check the layout of the levels table against the campaign
 * and tutorial tables, and that each level's full and short names are present in four language
 * string tables. The file system is global: SetUp points it at this fixture's I/O, and TearDown
 * hands it back to the test bed's.
 */
#include <gtest/gtest.h>

#include "Core/StringId.h"
#include "Core/WString.h"
#include "Drix/Content/ContentTestBed.h"
#include "FileSystem/FileSystem.h"
#include "Particles/ParticleTypes.h"
#include "Reflection/ReflectedObject.h"
#include "Resources/StringTableManager.h"
#include "game/audio/AudioConfiguration.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/CampaignMap.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/LevelMapProperties.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/ScoreBoardTitleProperties.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/rules/TutorialMap.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"
#include "platform/os/PosixAsyncFileIo.h"

#include <string>

// The root package the build wrote from content/, read from disk the way the
// game reads it: the rules, the level tables and the level names are in it.
namespace
{

class RootPackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game's own registrations, then its start-up load.
        RegisterGameRuleTypes();
        RegisterCameraSettingsType();
        RegisterAudioTypes();
        RegisterParticleTypes();
        RegisterVegetationTypes();
        RegisterPostProcessSettingsType();
        // The global file system is shut down before it is re-initialised, so the package file is
        // read through m_io.
        FileSystem::Shutdown();
        FileSystem::Init(m_io);
        ASSERT_TRUE(m_bed.LoadFile(VANTORR_ROOT_PACKAGE));
        // The return value of this load is not read. Problems are looked for among the test bed's
        // fatal errors just below, and each one is reported before the assertion.
        LoadGameRules(m_bed.group.Get());
        for (const auto& [code, message] : ContentTestBed::FatalErrors())
            ADD_FAILURE() << "fatal error " << code << ": " << message;
        ASSERT_TRUE(ContentTestBed::FatalErrors().empty());
    }

    // Restores the file system to the bed's I/O, so m_io is no longer in use when the fixture is
    // destroyed and later tests see the bed's setup.
    void TearDown() override
    {
        FileSystem::Shutdown();
        FileSystem::Init(m_bed.io);
    }

    Platform::PosixAsyncFileIo m_io;
    ContentTestBed m_bed;
};

// Each rule set must be loaded before its static getters are meaningful, so all nine are checked
// first.
TEST_F(RootPackageTest, HoldsTheAuthoredRules)
{
    EXPECT_NE(GeneralProperties::GetLoaded(), nullptr);
    EXPECT_NE(SessionProperties::GetLoaded(), nullptr);
    EXPECT_NE(TileProperties::GetLoaded(), nullptr);
    EXPECT_NE(HarvesterProperties::GetLoaded(), nullptr);
    EXPECT_NE(TaxiProperties::GetLoaded(), nullptr);
    EXPECT_NE(BarrackProperties::GetLoaded(), nullptr);
    EXPECT_NE(CannonProperties::GetLoaded(), nullptr);
    EXPECT_NE(SoldierProperties::GetLoaded(), nullptr);
    EXPECT_NE(ScoreBoardTitleProperties::GetLoaded(), nullptr);

    EXPECT_EQ(BarrackProperties::GetBarrackPrice(), 10);
    EXPECT_EQ(TaxiProperties::GetTaxiPrice(), 50);
    EXPECT_EQ(CannonProperties::GetCannonMaximumRange(), 5);
    EXPECT_EQ(TileProperties::GetMaximumSoldiers(), 16);
    EXPECT_FLOAT_EQ(SessionProperties::GetTurnDuration(), 90.0f);
    // The authored income table has 62 pairs.
    EXPECT_EQ(SessionProperties::GetTurnIncomePairs().Size(), 62u);
    EXPECT_FLOAT_EQ(GeneralProperties::GetLightsOnStartFrame(), 650.0f);

    const auto* camera = ReflectedCast<CameraSettings>(
        FetchContentObject(m_bed.group.Get(), "CameraSettings", "CameraSettings"));
    ASSERT_NE(camera, nullptr);
    // One edge or one pan key (a deflection of 1) pans at full speed:
    // pow(1 / width, depth) = 1.
    EXPECT_FLOAT_EQ(camera->GetCurveWidth(), 1.0f);
    EXPECT_FLOAT_EQ(camera->GetCurveDepth(), 1.0f);
}

// The levels table: the room maps (12 each for two, three and four players),
// then the campaign's levels, then the tutorial's, each in its table's order.
TEST_F(RootPackageTest, HoldsTheLevelTables)
{
    const Vector<LevelMapProperties*>& levels = GetLevelsInfo();
    const Vector<CampaignMap*>& campaign = GetCampaignInfo();
    const Vector<TutorialMap*>& tutorial = GetTutorialInfo();
    // The levels table holds 36 room maps, then the 24 campaign levels, then the 12 tutorial
    // levels, for 72 entries in all.
    ASSERT_EQ(campaign.Size(), 24u);
    ASSERT_EQ(tutorial.Size(), 12u);
    ASSERT_EQ(levels.Size(), 36u + 24u + 12u);
    // i / 12 selects the block, so levels 0–11 are for 2 players, 12–23 for 3 and 24–35 for 4. For
    // example, i = 13 gives 3 players.
    for (uint32_t i = 0; i < 36; ++i)
        EXPECT_EQ(levels[i]->GetNumPlayers(), static_cast<int32_t>(2 + i / 12)) << "level " << i;
    EXPECT_TRUE(levels[0]->GetName() == "Crossroads");
    // Pointers are compared, so campaign entry i must refer to the very record at 36 + i, not to
    // an equal one.
    for (uint32_t i = 0; i < campaign.Size(); ++i)
        EXPECT_EQ(campaign[i]->GetLevel(), levels[36 + i]) << "campaign entry " << i;
    // The tutorial block starts at 60, which is 36 room maps plus 24 campaign levels.
    for (uint32_t i = 0; i < tutorial.Size(); ++i)
        EXPECT_EQ(tutorial[i]->GetLevel(), levels[60 + i]) << "tutorial entry " << i;
}

// Every level's two names are in a table of every language that the game
// searches for texts; the first level's are checked word for word.
TEST_F(RootPackageTest, HoldsTheLevelNamesOfEveryLanguage)
{
    // A string table name with the expected full and short texts of the first level in that
    // language.
    struct Language
    {
        const char* table;
        const char16_t* crossroads;
        const char16_t* crossroadsShort;
    };
    const Language kLanguages[] = {
        {"Am-En-General, Onscreen Text3", u"The Crossroads", u"Crossroads"},
        {"Eu-Fr-General, Onscreen Text3", u"Le Carrefour", u"Carrefour"},
        {"Eu-Ge-General, Onscreen Text3", u"Die Kreuzung", u"Kreuzung"},
        {"Eu-Sp-General, Onscreen Text3", u"La Encrucijada", u"Encrucijada"},
    };
    for (const Language& language : kLanguages)
    {
        SCOPED_TRACE(language.table);
        // The table is found by the string id of its name. A missing table fails the assertion,
        // which ends the whole test, so later languages are not checked.
        const StringTable* table = GetHeldTable(
            StringTableManager::Get()->FindTable(m_bed.group.Get(), MakeStringId(language.table).GetValue()));
        ASSERT_NE(table, nullptr);
        for (const LevelMapProperties* level : GetLevelsInfo())
        {
            // The keys are built from the level name. For example, Crossroads gives
            // "Level_Crossroads" and "Level_Crossroads_Short".
            const std::string key = std::string("Level_") + level->GetName().CStr();
            EXPECT_FALSE(table->Get(MakeStringId(key.c_str()).GetValue()).IsEmpty()) << key;
            EXPECT_FALSE(table->Get(MakeStringId((key + "_Short").c_str()).GetValue()).IsEmpty()) << key;
        }
        // Compares against the UTF-16 literal of this language.
        EXPECT_TRUE(table->Get(MakeStringId("Level_Crossroads").GetValue()) == language.crossroads);
        EXPECT_TRUE(table->Get(MakeStringId("Level_Crossroads_Short").GetValue()) ==
                    language.crossroadsShort);
    }
}

} // namespace
