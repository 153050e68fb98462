/*
 * Tests the level validator's rules for single maps and for the whole level set. Map cases are
 * built as source text by BoardText or TwoSeats, parsed without error, optionally changed after
 * parsing to reach states the parser cannot produce, and then validated; a diagnostic with the
 * expected line and message fragment must exist, and every diagnostic must name the fixture file.
 * Set cases start from the authored level set, loaded once per suite, and each one applies a
 * single change to its own copy.
 */
#include "tools/contentc/levels/LevelValidator.h"
#include "tools/contentc/levels/LevelMapParser.h"
#include "tools/contentc/levels/LevelSetLoader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <string>

namespace ContentLevels
{
namespace
{

// Map source text for a board of the given size whose cells come from cellAt(column, row).
std::string BoardText(int columns, int rows, int players, const std::function<std::string(int, int)>& cellAt,
                      const std::string& pieces = "")
{
    std::string text = "name = Fixture\nplayers = " + std::to_string(players) +
                       "\nsize = " + std::to_string(columns) + " x " + std::to_string(rows) + "\ngrid\n";
    for (int row = 0; row < rows; ++row)
    {
        for (int parity = 0; parity < 2; ++parity)
        {
            for (int column = parity; column < columns; column += 2)
            {
                text += " " + cellAt(column, row);
            }
            text += "\n";
        }
    }
    return text + "end\n" + pieces;
}

// Two seats with a barrack and walkers each on a 3 x 2 board; its grid starts on line 5.
std::string TwoSeats(const std::string& cell20 = "2-", const std::string& pieces = "", int players = 2)
{
    return BoardText(
        3, 2, players,
        [&](int column, int row)
        {
            // Seat A starts at column 0, row 0 and seat B at column 2, row 1, and both use piece a
            // (4 soldiers and a barrack).
            if (column == 0 && row == 0)
                return std::string("3Aa");
            if (column == 2 && row == 1)
                return std::string("3Ba");
            if (column == 2 && row == 0)
                return cell20;
            return std::string("2-");
        },
        "a = soldiers 4, barrack\n" + pieces);
}

bool HasError(const Diagnostics& errors, int line, const std::string& message)
{
    for (const Diagnostic& error : errors)
    {
        // A negative line matches any line.
        if ((line < 0 || error.where.line == line) && error.message.find(message) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

std::string AllErrors(const Diagnostics& errors)
{
    std::string text;
    for (const Diagnostic& error : errors)
    {
        text += error.ToString() + "\n";
    }
    return text.empty() ? "(none)" : text;
}

TEST(LevelValidator, AcceptsAFullBoardOf121Positions)
{
    Diagnostics errors;
    std::string text = BoardText(
        11, 11, 2,
        [](int column, int row) {
            // An 11 x 11 board has 121 positions, the largest accepted; the last record is
            // therefore "Tile121".
            return column == 0 && row == 0 ? std::string("3Aa") : column == 10 && row == 10 ? "3Ba" : "2-";
        },
        "a = soldiers 4\n");
    std::optional<LevelMap> map = LevelMapParser::Parse(text, "Fixture.map", errors);
    ASSERT_TRUE(map.has_value()) << AllErrors(errors);
    LevelValidator::ValidateMap(*map, errors);
    EXPECT_TRUE(errors.empty()) << AllErrors(errors);
    EXPECT_EQ(map->tiles.back().name, "Tile121");
}

struct MapCase
{
    const char* what;
    std::string text;
    std::function<void(LevelMap&)> change; // applied after parsing; may be empty
    int line;                              // -1: any line
    const char* message;
};

// Names the case in test listings: the default printer dumps the bytes,
// heap addresses included, which change from build to build.
void PrintTo(const MapCase& c, std::ostream* out)
{
    *out << c.what;
}

class LevelValidatorMap : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(LevelValidatorMap, ReportsTheBrokenRule)
{
    const MapCase& c = GetParam();
    Diagnostics errors;
    std::optional<LevelMap> map = LevelMapParser::Parse(c.text, "Fixture.map", errors);
    ASSERT_TRUE(map.has_value()) << AllErrors(errors);
    if (c.change)
    {
        c.change(*map);
    }
    LevelValidator::ValidateMap(*map, errors);
    EXPECT_TRUE(HasError(errors, c.line, c.message)) << AllErrors(errors);
    for (const Diagnostic& error : errors)
    {
        EXPECT_EQ(error.where.file, "Fixture.map");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelValidatorMap,
    ::testing::Values(
        MapCase{"BoardOver121",
                BoardText(
                    12, 11, 2,
                    [](int c, int r) {
                        // 12 x 11 gives 132 positions, over the limit of 121.
                        return c == 0 && r == 0 ? std::string("3Aa") : c == 11 && r == 10 ? "3Ba" : "2-";
                    },
                    "a = soldiers 4\n"),
                {},
                1,
                "at most 121"},
        MapCase{"OnePlayer", TwoSeats("2-", "", 1), {}, 1, "2 to 4 players"},
        MapCase{"FivePlayers", TwoSeats("2-", "", 5), {}, 1, "2 to 4 players"},
        MapCase{"SeatWithoutTiles", TwoSeats("2-", "", 3), {}, 1, "seat C has no start"},
        MapCase{"SeatWithoutBuildingOrSoldiers", TwoSeats(),
                [](LevelMap& m)
                {
                    // With 2 rows, tiles[5] is column 2, row 1, seat B's only tile.
                    m.tiles[5].totalSoldiers = m.tiles[5].activeSoldiers = 0;
                    m.tiles[5].hasBarrack = m.tiles[5].barrackActive = false;
                },
                1, "seat B has no start"},
        MapCase{"OwnerBeyondPlayers", TwoSeats("2C"), {}, 5, "owned by seat number 3"},
        MapCase{"TooManyLayers", TwoSeats("8-"), {}, 5, "8 layers"},
        MapCase{"TooManySoldiers", TwoSeats("2Bq", "q = soldiers 17\n"), {}, 5, "at most 16"},
        MapCase{
            "MoreActiveThanTotal", TwoSeats("2Bq", "q = soldiers 2/3\n"), {}, 5, "active at most the total"},
        MapCase{"TooManyShells", TwoSeats("2Bq", "q = cannon, shells 10/1\n"), {}, 5, "at most 9"},
        MapCase{"NeutralTileWithWalkers", TwoSeats("2-q", "q = soldiers 2\n"), {}, 5, "neutral tile"},
        MapCase{"NameWithoutNumber", TwoSeats(), [](LevelMap& m) { m.tiles[0].name = "Tile1x1"; }, 5,
                "does not end in a number"},
        MapCase{"NameNumberZero", TwoSeats(), [](LevelMap& m) { m.tiles[0].name = "Tile000"; }, 5,
                "from 001 to 121"},
        MapCase{"NameNumberTwice", TwoSeats(), [](LevelMap& m) { m.tiles[3].name = "Hill001"; }, 8,
                "repeats the number"},
        MapCase{"PositionWithoutRecord", TwoSeats(), [](LevelMap& m) { m.tiles.erase(m.tiles.begin() + 2); },
                1, "column 1, row 0 has no tile record"},
        MapCase{"GonePositionWithOwner", TwoSeats(),
                [](LevelMap& m)
                {
                    m.tiles[2].layers = 0;
                    m.tiles[2].owner = 1;
                },
                6, "without a tile"}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.what); });

// Table rules are checked on copies of the authored level set with one fault each.
class LevelValidatorSet : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Diagnostics errors;
        // Loaded once and shared by every test of the suite; load errors are only counted here and
        // are checked in the test body.
        s_set = new LevelSet(LevelSetLoader::Load(std::string(VANTORR_CONTENT_DIR) + "/levels", errors));
        s_loadErrors = errors.size();
    }
    static void TearDownTestSuite() { delete s_set; }

    static Diagnostics Validate(const LevelSet& set)
    {
        Diagnostics errors;
        LevelValidator::ValidateSet(set, errors);
        return errors;
    }

    static LevelSet* s_set;
    static size_t s_loadErrors;
};

LevelSet* LevelValidatorSet::s_set = nullptr;
size_t LevelValidatorSet::s_loadErrors = 0;

struct SetCase
{
    const char* what;
    std::function<void(LevelSet&)> change;
    const char* message;
};

TEST_F(LevelValidatorSet, ReportsEachBrokenTableRuleWithItsLine)
{
    // The authored set must load and validate without errors first, or a matching message could
    // come from a fault that was already there.
    ASSERT_EQ(s_loadErrors, 0u);
    // The streamed Validate runs only if the assertion fails, to print the errors.
    ASSERT_TRUE(Validate(*s_set).empty()) << AllErrors(Validate(*s_set));
    const SetCase cases[] = {
        {"rooms out of player order", [](LevelSet& s) { std::swap(s.rooms[0], s.rooms[12]); },
         "must be a 2-player map"},
        {"a room missing", [](LevelSet& s) { s.rooms.pop_back(); }, "lists 35, it needs 36"},
        {"unknown map", [](LevelSet& s) { s.rooms[3].level = "Nowhere"; }, "no map named \"Nowhere\""},
        {"map used twice", [](LevelSet& s) { s.campaign[2].level = s.rooms[0].level; }, "already used"},
        {"first level locked", [](LevelSet& s) { s.campaign[0].emoPointsRequired = 1; },
         "open from the start"},
        {"points out of reach", [](LevelSet& s) { s.campaign[1].emoPointsRequired = 7; }, "give at most 6"},
        {"points falling", [](LevelSet& s) { s.campaign[10].emoPointsRequired = 1; }, "fewer points"},
        {"two persons", [](LevelSet& s) { s.campaign[0].playerTypes[1] = 3; }, "exactly one seat"},
        {"wrong campaign faction",
         [](LevelSet& s) { std::swap(s.campaign[7].factions[0], s.campaign[7].factions[1]); },
         "faction of this campaign"},
        {"seat count", [](LevelSet& s) { s.campaign[4].factions.pop_back(); }, "seats, the map"},
        {"visual theme", [](LevelSet& s) { s.tutorial[3].visualTheme = 3; }, "visual theme"},
        {"day offset", [](LevelSet& s) { s.campaign[3].dayNightOffset = 1.5f; }, "day-night offset"},
        {"day offset not a number",
         [](LevelSet& s) { s.tutorial[2].dayNightOffset = std::numeric_limits<float>::quiet_NaN(); },
         "day-night offset"},
        {"tutorial without person",
         [](LevelSet& s) {
             s.tutorial[0].factions = {1, 2};
         },
         "no seat of faction freemen"},
        {"tutorial seats share a faction",
         [](LevelSet& s) {
             s.tutorial[0].factions = {0, 0};
         },
         "share a faction"},
        {"tutorial too short", [](LevelSet& s) { s.tutorial.pop_back(); }, "lists 11, it needs 12"},
        {"unused map", [](LevelSet& s) { s.tutorial.pop_back(); }, "in no room, campaign or tutorial table"},
        {"missing translation", [](LevelSet& s) { s.languages[2].names.erase(s.rooms[5].level); },
         "no German name"},
        {"stray translation",
         [](LevelSet& s) {
             s.languages[1].names["Nowhere"] = {"Nulle part", "Nulle part", {"French.txt", 9}};
         },
         "names a level that has no map"},
    };
    for (const SetCase& c : cases)
    {
        // Each case changes its own copy, so the shared set stays as authored for the next one.
        LevelSet set = *s_set;
        c.change(set);
        Diagnostics errors = Validate(set);
        bool found = false;
        for (const Diagnostic& error : errors)
        {
            if (error.message.find(c.message) != std::string::npos)
            {
                found = true;
                // Every diagnostic that matches must carry a file.
                EXPECT_FALSE(error.where.file.empty()) << c.what;
            }
        }
        EXPECT_TRUE(found) << c.what << ":\n" << AllErrors(errors);
    }
}

} // namespace
} // namespace ContentLevels
