/*
 * Tests the game-rules loader. They check the order in which each properties type registers its
 * keys, that every key reaches its own accessor, the defaults for keys that are left out, the turn
 * income lookup, the clamped setters, and that unplayable content is rejected with a failure that
 * names the fault. RuleContent builds a serialised group from playable content. A test stages or
 * spoils objects in it, calls Load, and passes Group to TryLoadGameRules or LoadGameRules; the
 * static accessors of each properties class then read the loaded objects. The session slot and the
 * fatal error handler are global, so the tests that change them restore them before finishing.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <cmath>

#include "Core/FatalError.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/TypeDescriptor.h"
#include "game/match/RuleContent.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CampaignMap.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/LevelsInfo.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/match/rules/ScoreBoardTitleProperties.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/rules/TileProperties.h"

namespace
{
// Collects the name keys of the type's own properties in the order the type holds them, so
// comparing the result with Keys checks both which keys exist and their order.
std::vector<uint64_t> OwnKeys(const TypeDescriptor* type)
{
    std::vector<uint64_t> keys;
    for (const PropertyDescriptor* property : type->GetOwnProperties())
        keys.push_back(property->GetName());
    return keys;
}

// Turns names into keys in the order given, which is the form OwnKeys results are compared
// against.
std::vector<uint64_t> Keys(std::initializer_list<const char*> names)
{
    std::vector<uint64_t> keys;
    for (const char* name : names)
        keys.push_back(Key(name));
    return keys;
}

class GameRulesTest : public ::testing::Test
{
protected:
    // Every fixture test starts from playable content and stages its own changes onto it before
    // calling Load.
    void SetUp() override { content.AddPlayableContent(); }

    // The content must first read back Ok; the return value says whether rule loading accepted the
    // group, and on rejection failure holds the reason that the callers print.
    bool Load(String& failure)
    {
        EXPECT_EQ(content.Load(), ReadResult::Ok);
        return TryLoadGameRules(content.Group(), failure);
    }

    RuleContent content;
};
} // namespace

TEST_F(GameRulesTest, KeysAreRegisteredInTheirOrder)
{
    // The vectors are compared element by element, so a key registered out of order fails here
    // even when the set of keys is right.
    EXPECT_EQ(
        OwnKeys(CannonProperties::StaticType()),
        Keys({"minimum_range", "maximum_range", "price", "time_for_build", "time_for_build_shell",
              "shell_price", "shell_speed", "maximum_shells", "maximum_shells_in_turn", "turret_angle_delta",
              "turret_return_begin_frame", "barrel_aim_begin_frame", "barrel_aim_end_frame",
              "barrel_return_begin_frame", "barrel_return_end_frame", "fire_begin_frame",
              "pirates_special_case_orientation_displacement", "soldiers_killed_per_shell"}));
    EXPECT_EQ(OwnKeys(CampaignMap::StaticType()),
              Keys({"level", "visual_theme", "day_night_cycle_offset", "emo_points_required",
                    "faction_player_types", "faction_assignments"}));
    EXPECT_EQ(OwnKeys(SessionProperties::StaticType()),
              Keys({"turn_duration", "turn_income", "maximum_taxies", "maximum_taxies_in_turn",
                    "battle_formula_factor", "battle_formula_offset", "enable_credits_elimination_bonus",
                    "enable_tiles_elimination_bonus", "enable_taxies_elimination_bonus",
                    "enable_ai_check_for_trophies", "enable_ranked_match_check_for_trophies",
                    "enable_ai_check_for_titles", "tutorial_time_after_popup", "tutorial_time_after_task",
                    "tutorial_time_after_completion", "tutorial_turn_income"}));

    // The expected title keys alternate, a position key and then a minimum_matches key for each
    // title word, in title order.
    std::vector<uint64_t> titleKeys;
    for (uint32_t i = 0; i < ScoreBoardTitleProperties::kTitleCount; ++i)
    {
        const std::string word = ScoreBoardTitleProperties::GetTitleWord(i);
        titleKeys.push_back(Key((word + "_position").c_str()));
        titleKeys.push_back(Key((word + "_minimum_matches").c_str()));
    }
    EXPECT_EQ(OwnKeys(ScoreBoardTitleProperties::StaticType()), titleKeys);

    // 131 keys over the nine objects.
    const size_t total =
        OwnKeys(GeneralProperties::StaticType()).size() + OwnKeys(SessionProperties::StaticType()).size() +
        OwnKeys(TileProperties::StaticType()).size() + OwnKeys(HarvesterProperties::StaticType()).size() +
        OwnKeys(TaxiProperties::StaticType()).size() + OwnKeys(BarrackProperties::StaticType()).size() +
        OwnKeys(CannonProperties::StaticType()).size() + OwnKeys(SoldierProperties::StaticType()).size() +
        OwnKeys(ScoreBoardTitleProperties::StaticType()).size();
    // Adding or removing a key in any of the nine types changes this total.
    EXPECT_EQ(total, 131u);
}

// The cannon's fields are laid out in another order than its keys; every key
// must still reach its own accessor.
TEST_F(GameRulesTest, EveryCannonKeyReachesItsAccessor)
{
    // Each key gets its own value from 1 to 18, so a key wired to the wrong accessor shows up as a
    // wrong number rather than as a matching default.
    SerialisableObject& cannon = content.Staged("cannon", "CannonProperties");
    SetInt(cannon, "minimum_range", 1);
    SetInt(cannon, "maximum_range", 2);
    SetInt(cannon, "price", 3);
    SetFloat(cannon, "time_for_build", 4.0f);
    SetFloat(cannon, "time_for_build_shell", 5.0f);
    SetInt(cannon, "shell_price", 6);
    SetFloat(cannon, "shell_speed", 7.0f);
    SetInt(cannon, "maximum_shells", 8);
    SetInt(cannon, "maximum_shells_in_turn", 9);
    SetFloat(cannon, "turret_angle_delta", 10.0f);
    SetFloat(cannon, "turret_return_begin_frame", 11.0f);
    SetFloat(cannon, "barrel_aim_begin_frame", 12.0f);
    SetFloat(cannon, "barrel_aim_end_frame", 13.0f);
    SetFloat(cannon, "barrel_return_begin_frame", 14.0f);
    SetFloat(cannon, "barrel_return_end_frame", 15.0f);
    SetFloat(cannon, "fire_begin_frame", 16.0f);
    SetFloat(cannon, "pirates_special_case_orientation_displacement", 17.0f);
    SetInt(cannon, "soldiers_killed_per_shell", 18);
    String failure;
    // Stops before the accessors are read if loading fails, and prints the reason.
    ASSERT_TRUE(Load(failure)) << failure.CStr();

    EXPECT_EQ(CannonProperties::GetCannonMinimumRange(), 1);
    EXPECT_EQ(CannonProperties::GetCannonMaximumRange(), 2);
    EXPECT_EQ(CannonProperties::GetCannonPrice(), 3);
    EXPECT_EQ(CannonProperties::GetCannonTimeForBuild(), 4.0f);
    EXPECT_EQ(CannonProperties::GetTimeForBuildShell(), 5.0f);
    EXPECT_EQ(CannonProperties::GetShellPrice(), 6);
    EXPECT_EQ(CannonProperties::GetShellSpeed(), 7.0f);
    EXPECT_EQ(CannonProperties::GetMaximumShells(), 8);
    EXPECT_EQ(CannonProperties::GetMaximumShellsInTurn(), 9);
    EXPECT_EQ(CannonProperties::GetTurretAngleDelta(), 10.0f);
    EXPECT_EQ(CannonProperties::GetTurretReturnBeginFrame(), 11.0f);
    EXPECT_EQ(CannonProperties::GetBarrelAimBeginFrame(), 12.0f);
    EXPECT_EQ(CannonProperties::GetBarrelAimEndFrame(), 13.0f);
    EXPECT_EQ(CannonProperties::GetBarrelReturnBeginFrame(), 14.0f);
    EXPECT_EQ(CannonProperties::GetBarrelReturnEndFrame(), 15.0f);
    EXPECT_EQ(CannonProperties::GetFireBeginFrame(), 16.0f);
    EXPECT_EQ(CannonProperties::GetPiratesSpecialCaseOrientationDisplacement(), 17.0f);
    EXPECT_EQ(CannonProperties::GetSoldiersKilledPerShell(), 18);
}

// The positions come first and the minimum-matches values after all fourteen
// of them, while the keys alternate title by title.
TEST_F(GameRulesTest, TitleThresholdsKeepPositionsAndMatchesApart)
{
    // Positions get 100 + i and minimums get 200 + i, so mixing up the two runs or two titles
    // gives a value that is off by 100 or by the index.
    SerialisableObject& titles = content.Staged("scoreboard_titles", "ScoreBoardTitleProperties");
    for (uint32_t i = 0; i < ScoreBoardTitleProperties::kTitleCount; ++i)
    {
        const std::string word = ScoreBoardTitleProperties::GetTitleWord(i);
        SetInt(titles, (word + "_position").c_str(), static_cast<int32_t>(100 + i));
        SetInt(titles, (word + "_minimum_matches").c_str(), static_cast<int32_t>(200 + i));
    }
    String failure;
    ASSERT_TRUE(Load(failure)) << failure.CStr();
    for (uint32_t i = 0; i < ScoreBoardTitleProperties::kTitleCount; ++i)
    {
        EXPECT_EQ(ScoreBoardTitleProperties::GetTitlePosition(i), static_cast<int32_t>(100 + i));
        EXPECT_EQ(ScoreBoardTitleProperties::GetTitleMinimumMatches(i), static_cast<int32_t>(200 + i));
    }
    // Index 14 is one past the table, and the test expects 0 from both getters there.
    EXPECT_EQ(ScoreBoardTitleProperties::GetTitlePosition(14), 0);
    EXPECT_EQ(ScoreBoardTitleProperties::GetTitleMinimumMatches(14), 0);
}

TEST_F(GameRulesTest, PlayableContentLoadsWithDefaultsForLeftOutKeys)
{
    // The test expects this key to reach slot 1 of GetUseUncookedFlashFiles, while slots 0 and 2
    // stay false.
    SetBool(content.Staged("general", "GeneralProperties"), "use_uncooked_flash_files_other", true);
    String failure;
    ASSERT_TRUE(Load(failure)) << failure.CStr();
    // These are the values expected for keys the playable content leaves out: nonzero counts, zero
    // fog colour, zero offset and an empty harvest yield.
    EXPECT_EQ(SessionProperties::GetMaximumTaxies(), 3);
    EXPECT_EQ(TileProperties::GetMaximumSoldiers(), 16);
    EXPECT_EQ(SoldierProperties::GetFreeRoamingRange(), 3);
    EXPECT_FALSE(GeneralProperties::GetUseUncookedFlashFiles(0));
    EXPECT_TRUE(GeneralProperties::GetUseUncookedFlashFiles(1));
    EXPECT_FALSE(GeneralProperties::GetUseUncookedFlashFiles(2));
    const ColourRgb fog = GeneralProperties::GetFogColour();
    EXPECT_EQ(fog.r + fog.g + fog.b, 0.0f);
    const Vector3 offset = TileProperties::GetSoldierInfoOffset();
    EXPECT_EQ(offset.x + offset.y + offset.z, 0.0f);
    EXPECT_TRUE(HarvesterProperties::GetManualHarvestYield().IsEmpty());
}

namespace
{
// Points the session slot at a session object holding pairs.
void UseIncomePairs(SerialisableObject& session, const std::vector<int32_t>& pairs)
{
    // The cast holds only because turn_income is an array property. Resizing to 0 first keeps
    // values from an earlier case from surviving into the next one.
    auto* property =
        static_cast<ArrayPropertyDescriptor*>(session.GetType()->FindProperty(Key("turn_income")));
    property->Resize(&session, 0);
    for (int32_t value : pairs)
        property->PushBack(&session, &value);
    // Makes this object the session that the static accessors and TurnIncome read, without running
    // the loader.
    SessionProperties::SetLoaded(ReflectedCast<SessionProperties>(&session));
}
} // namespace

TEST(TurnIncome, PaysThePairOfTheLastReachedThreshold)
{
    struct Case
    {
        std::vector<int32_t> pairs;
        uint32_t presentTiles;
        int32_t income;
    };
    // The values are threshold and income pairs. With {0,10,20,15,40,20}, 25 tiles reach
    // thresholds 0 and 20 but not 40, giving 15; 40 tiles meet 40 exactly and get 20; 5 tiles get
    // 10. With {-1,50,0,7}, -1 read as unsigned is never reached, so 3 tiles get the 7 of
    // threshold 0.
    const Case cases[] = {
        {{0, 10, 20, 15, 40, 20}, 25, 15},
        {{0, 10, 20, 15, 40, 20}, 40, 20},
        {{0, 10, 20, 15, 40, 20}, 5, 10},
        {{10, 12, 30, 0}, 35, 12}, // a matching income of 0 gives the first pair's
        {{10, 12, 30, 0}, 3, 12},  // nothing reached: the first pair's
        {{0, 8}, 0, 8},
        {{0, 8}, 121, 8},
        {{-1, 50, 0, 7}, 3, 7}, // a negative threshold never matches (unsigned)
        {{}, 10, 0},            // no pair: nothing to pay (loading rejects this)
    };
    // One session object serves every case; UseIncomePairs replaces its income array each time.
    RuleContent content;
    SerialisableObject& session = content.Add("session", "session", "SessionProperties");
    for (const Case& c : cases)
    {
        UseIncomePairs(session, c.pairs);
        EXPECT_EQ(TurnIncome(c.presentTiles), c.income)
            << c.presentTiles << " tiles, " << c.pairs.size() << " values";
    }
    // Clears the session slot so later tests do not read this test's object.
    SessionProperties::SetLoaded(nullptr);
}

// The authored table: 10 + max(0, 30 - present tiles) for every board size.
TEST(TurnIncome, AuthoredTableGivesTenPlusTheTilesMissingToThirty)
{
    std::vector<int32_t> pairs;
    // Thresholds 0 to 30 each pay 10 + (30 - threshold). For example, 12 tiles last reach
    // threshold 12 and get 28, and 30 or more tiles get 10, up to the 121 checked.
    for (int32_t threshold = 0; threshold <= 30; ++threshold)
    {
        pairs.push_back(threshold);
        pairs.push_back(10 + (30 - threshold));
    }
    RuleContent content;
    SerialisableObject& session = content.Add("session", "session", "SessionProperties");
    UseIncomePairs(session, pairs);
    for (uint32_t tiles = 0; tiles <= 121; ++tiles)
        EXPECT_EQ(TurnIncome(tiles), 10 + (tiles < 30 ? 30 - static_cast<int32_t>(tiles) : 0)) << tiles;
    SessionProperties::SetLoaded(nullptr);
}

TEST(RuleSetters, TransitionVolumesClampToZeroOne)
{
    RuleContent content;
    // Each pair is a stored value and the value expected on reading it back, clamped into [0, 1].
    const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {0.4f, 0.4f},
                                             {1.5f, 1.0f}, {7.0f, 1.0f}, {-0.2f, 0.0f},  {-3.0f, 0.0f}};
    for (const char* type : {"taxi", "soldier"})
    {
        SerialisableObject& object = content.Add(type, type, "");
        for (const auto& [stored, read] : cases)
        {
            SetFloat(object, "volume_for_transition_sound", stored);
            // The same clamping is expected for both the taxi object and the soldier object.
            EXPECT_EQ(GetFloat(object, "volume_for_transition_sound"), read) << type << " " << stored;
        }
    }
}

namespace
{
// One way of spoiling the playable content, and what the failure must name.
struct Spoiler
{
    // what labels the trace, spoil changes fresh playable content in one way, and named is a
    // substring the failure text must contain.
    const char* what;
    void (*spoil)(RuleContent&);
    const char* named;
};

const Spoiler kSpoilers[] = {
    {"missing object", [](RuleContent& c) { c.Remove("barrack", "BarrackProperties"); }, "\"barrack\""},
    {"object under its class name",
     [](RuleContent& c)
     {
         c.Remove("tile", "TileProperties");
         c.Add("tile", "TileProperties", "TileProperties");
     },
     "\"tile\""},
    {"mistyped object",
     [](RuleContent& c)
     {
         c.Remove("soldier", "SoldierProperties");
         c.Add("taxi", "soldier", "SoldierProperties");
     },
     "wrong type"},
    {"empty income",
     [](RuleContent& c) { SetInts(c.Staged("session", "SessionProperties"), "turn_income", {}); },
     "turn_income"},
    {"odd income",
     [](RuleContent& c) {
         // Three values cannot form threshold and income pairs.
         SetInts(c.Staged("session", "SessionProperties"), "turn_income", {0, 10, 20});
     },
     "turn_income"},
    {"zero price", [](RuleContent& c) { SetInt(c.Staged("harvester", "HarvesterProperties"), "price", 0); },
     "\"harvester\""},
    {"negative shell price",
     [](RuleContent& c) { SetInt(c.Staged("cannon", "CannonProperties"), "shell_price", -20); },
     "shell_price"},
    {"zero day length",
     [](RuleContent& c)
     { SetFloat(c.Staged("general", "GeneralProperties"), "day_night_cycle_duration", 0.0f); },
     "day_night_cycle_duration"},
    {"day length not a number",
     [](RuleContent& c)
     { SetFloat(c.Staged("general", "GeneralProperties"), "day_night_cycle_duration", std::nanf("")); },
     "day_night_cycle_duration"},
    {"dusk ends as it starts",
     [](RuleContent& c)
     { SetFloat(c.Staged("general", "GeneralProperties"), "lights_on_end_frame", 650.0f); },
     "lights_on_end_frame"},
    {"dawn ends before it starts",
     [](RuleContent& c)
     { SetFloat(c.Staged("general", "GeneralProperties"), "lights_off_end_frame", 1600.0f); },
     "lights_off_end_frame"},
    {"zero soldier price",
     [](RuleContent& c) { SetInt(c.Staged("soldier", "SoldierProperties"), "price", 0); }, "\"soldier\""},
    {"missing levels table", [](RuleContent& c) { c.Remove("levels_info", "LevelsInfo"); }, "levels_info"},
    {"board over 121 positions",
     [](RuleContent& c)
     {
         // 11 columns by 12 rows gives 132 positions, more than 121.
         SetInt(c.Staged("level_map_Duel", ""), "num_columns", 11);
         SetInt(c.Staged("level_map_Duel", ""), "num_rows", 12);
     },
     "121"},
    {"negative board", [](RuleContent& c) { SetInt(c.Staged("level_map_Duel", ""), "num_rows", -2); },
     "Duel"},
    {"too many seats", [](RuleContent& c) { SetInt(c.Staged("level_map_Duel", ""), "num_players", 5); },
     "players"},
    {"position without a record",
     [](RuleContent& c) { SetInt(c.Staged("level_map_Duel", ""), "num_rows", 3); }, "position"},
    {"unnumbered tile",
     [](RuleContent& c) { SetText(c.Staged("level_map_Duel.Tile_004", ""), "name", "Tile_four"); }, "number"},
    {"number beyond 121",
     [](RuleContent& c) { SetText(c.Staged("level_map_Duel.Tile_004", ""), "name", "Tile_122"); }, "number"},
    {"number 000",
     [](RuleContent& c) { SetText(c.Staged("level_map_Duel.Tile_004", ""), "name", "Tile_000"); }, "number"},
    {"shared number",
     [](RuleContent& c) { SetText(c.Staged("level_map_Duel.Tile_004", ""), "name", "Tile_001"); }, "share"},
    {"two records for a position",
     [](RuleContent& c) { SetInt(c.Staged("level_map_Duel.Tile_004", ""), "row", 0); }, "two tile records"},
    {"record off the board",
     [](RuleContent& c) { SetInt(c.Staged("level_map_Duel.Tile_004", ""), "column", 3); }, "off the board"},
    {"owner beyond the seats",
     [](RuleContent& c) { SetInt(c.Staged("level_map_Duel.Tile_004", ""), "faction", 3); }, "does not seat"},
    {"negative owner", [](RuleContent& c) { SetInt(c.Staged("level_map_Duel.Tile_004", ""), "faction", -1); },
     "does not seat"},
    {"campaign entry without level",
     [](RuleContent& c) { SetObject(c.Staged("campaign_map_00", "CampaignInfo"), "level", nullptr); },
     "campaign_info"},
    {"short seat list",
     [](RuleContent& c) { SetInts(c.Staged("tutorial_map_00", "TutorialInfo"), "faction_assignments", {0}); },
     "tutorial_info"},
};

// Record the code and message of the last call to RecordFatalError. They are globals because the
// handler is a plain function with nowhere else to keep them.
int s_fatalCode = 0;
std::string s_fatalMessage;

int RecordFatalError(int32_t code, const char* message)
{
    s_fatalCode = code;
    s_fatalMessage = message;
    return 0;
}
} // namespace

TEST(GameRulesLoading, UnplayableContentFailsByName)
{
    for (const Spoiler& spoiler : kSpoilers)
    {
        SCOPED_TRACE(spoiler.what);
        RuleContent content;
        content.AddPlayableContent();
        // Each spoiler works on its own freshly filled content, so spoilers never stack.
        spoiler.spoil(content);
        // Spoiled content must still read back Ok, so the fault has to be caught by rule loading
        // rather than by the serialiser.
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        EXPECT_FALSE(TryLoadGameRules(content.Group(), failure));
        EXPECT_NE(std::strstr(failure.CStr(), spoiler.named), nullptr) << failure.CStr();
        // After a rejection no slot is expected to be left set, so a failed load leaves nothing
        // half-loaded.
        EXPECT_EQ(SessionProperties::GetLoaded(), nullptr);
        EXPECT_EQ(CannonProperties::GetLoaded(), nullptr);
        EXPECT_EQ(LevelsInfo::GetLoaded(), nullptr);
    }
}

TEST(GameRulesLoading, StartUpFailureIsFatalWithTheFault)
{
    // The previous handler is put back right after each LoadGameRules call, so the checks that
    // follow do not run with the recorder installed.
    const FatalErrorHandler previous = GetFatalErrorHandler();
    {
        RuleContent content;
        content.AddPlayableContent();
        SetInt(content.Staged("taxi", "TaxiProperties"), "price", -1);
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        SetFatalErrorHandler(RecordFatalError);
        // -1 marks that no call has happened yet; 1 is the code expected for bad content.
        s_fatalCode = -1;
        // The checks that follow rely on control coming back here with the recorder as the
        // handler.
        LoadGameRules(content.Group());
        SetFatalErrorHandler(previous);
        EXPECT_EQ(s_fatalCode, 1);
        EXPECT_NE(s_fatalMessage.find("\"taxi\""), std::string::npos) << s_fatalMessage;
    }

    // Good content raises nothing.
    RuleContent good;
    good.AddPlayableContent();
    ASSERT_EQ(good.Load(), ReadResult::Ok);
    SetFatalErrorHandler(RecordFatalError);
    s_fatalCode = -1;
    LoadGameRules(good.Group());
    SetFatalErrorHandler(previous);
    // The code still being -1 shows the handler was never called.
    EXPECT_EQ(s_fatalCode, -1);
    // 50 is the taxi price the playable content gives, which shows the good content was loaded.
    EXPECT_EQ(TaxiProperties::GetTaxiPrice(), 50);
}

TEST(PlayerTitles, TitleLabelsNameTheTitleOrNothingPastTheTable)
{
    // Ids 0 to 24 map to named titles; 25 is past the table and gives the bare prefix.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "Title_General"},  {13, "Title_Dictator"}, {14, "Title_Admiral"},
        {24, "Title_Veteran"}, {25, "Title_"},
    };
    for (const auto& [id, label] : cases)
        EXPECT_EQ(MakeTitleLabel(id), label) << id;
}
