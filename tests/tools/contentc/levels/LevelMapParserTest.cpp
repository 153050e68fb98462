/*
 * Tests the map parser on a small valid board and on a list of broken sources. The valid board
 * checks the header values, that each tile record sits at column times rows plus row, how a cell's
 * layers, owner letter and label are read, and how labelled piece lines fill a tile's soldiers,
 * buildings, cannon and shells. The syntax cases each give a source, an expected line (0 for none)
 * and a message fragment that one diagnostic for "bad.map" must contain.
 */
#include "tools/contentc/levels/LevelMapParser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace ContentLevels
{
namespace
{

// A 3 x 2 board: even columns 0 and 2 on the first line of a row, column 1 below.
constexpr const char* kGoodMap = R"(# a small test board
name    = Tiny
players = 2
size    = 3 x 2

grid
  3Aa   .
     2-
  1-    4Bb      # comment after cells
     5Bc
end

a = soldiers 6/4, barrack, harvester inactive
b = soldiers 2
c = cannon, shells 3/1
)";

TEST(LevelMapParser, ReadsHeaderGridAndPieces)
{
    Diagnostics errors;
    std::optional<LevelMap> map = LevelMapParser::Parse(kGoodMap, "Tiny.map", errors);
    ASSERT_TRUE(map.has_value()) << (errors.empty() ? "" : errors.front().ToString());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(map->name, "Tiny");
    EXPECT_EQ(map->players, 2);
    EXPECT_EQ(map->columns, 3);
    EXPECT_EQ(map->rows, 2);
    EXPECT_EQ(map->where.line, 2);
    ASSERT_EQ(map->tiles.size(), 6u);

    // Records are in linear order (column x rows + row) and named by index + 1.
    for (int index = 0; index < 6; ++index)
    {
        const TileRecord& tile = map->tiles[static_cast<size_t>(index)];
        // With 2 rows, index = column * 2 + row; for example column 1, row 1 is index 3.
        EXPECT_EQ(tile.column * 2 + tile.row, index);
        EXPECT_EQ(tile.name, LevelMapParser::TileName(index));
    }
    // Index 5 yields "Tile006", three digits counting from one.
    EXPECT_EQ(map->tiles[5].name, "Tile006");

    // "3Aa" means 3 layers, owner A (seat 1) and label a, whose piece line gives soldiers 6/4
    // (total/active), an active barrack and an inactive harvester.
    const TileRecord& home = *map->TileAt(0, 0);
    EXPECT_EQ(home.layers, 3);
    EXPECT_EQ(home.owner, 1);
    EXPECT_EQ(home.totalSoldiers, 6);
    EXPECT_EQ(home.activeSoldiers, 4);
    EXPECT_TRUE(home.hasBarrack && home.barrackActive);
    EXPECT_TRUE(home.hasHarvester);
    EXPECT_FALSE(home.harvesterActive);
    EXPECT_FALSE(home.hasCannon);
    EXPECT_EQ(home.line, 7);

    // The "." cell marks a position with no tile, which also has no owner.
    const TileRecord& gone = *map->TileAt(2, 0);
    EXPECT_FALSE(gone.IsPresent());
    EXPECT_EQ(gone.owner, 0);

    // "2-" has 2 layers and '-' for no owner, which reads as 0.
    EXPECT_EQ(map->TileAt(1, 0)->layers, 2);
    EXPECT_EQ(map->TileAt(1, 0)->owner, 0);
    EXPECT_EQ(map->TileAt(0, 1)->layers, 1);

    const TileRecord& walkers = *map->TileAt(2, 1);
    EXPECT_EQ(walkers.owner, 2);
    EXPECT_EQ(walkers.totalSoldiers, 2);
    EXPECT_EQ(walkers.activeSoldiers, 2); // a single count means all of them are active

    const TileRecord& cannon = *map->TileAt(1, 1);
    EXPECT_TRUE(cannon.hasCannon && cannon.cannonActive);
    EXPECT_EQ(cannon.totalShells, 3);
    EXPECT_EQ(cannon.activeShells, 1);
    EXPECT_EQ(cannon.line, 10);
}

TEST(LevelMapParser, SkipsAByteOrderMark)
{
    Diagnostics errors;
    std::optional<LevelMap> map =
        LevelMapParser::Parse(std::string("\xEF\xBB\xBF") + kGoodMap, "Tiny.map", errors);
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->name, "Tiny");
}

struct SyntaxCase
{
    const char* what;
    const char* text;
    // The expected line; 0 means the error belongs to the whole map.
    int line;
    const char* message;
};

// Names the case in test listings instead of dumping its pointers.
void PrintTo(const SyntaxCase& c, std::ostream* out)
{
    *out << c.what;
}

class LevelMapParserSyntax : public ::testing::TestWithParam<SyntaxCase>
{
};

TEST_P(LevelMapParserSyntax, RejectsWithFileAndLine)
{
    const SyntaxCase& c = GetParam();
    Diagnostics errors;
    EXPECT_FALSE(LevelMapParser::Parse(c.text, "bad.map", errors).has_value());
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const Diagnostic& error : errors)
    {
        found = found || (error.where.file == "bad.map" && error.where.line == c.line &&
                          error.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "first error: " << errors.front().ToString();
}

#define HEADER "name = Bad\nplayers = 2\nsize = 3 x 1\n"
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelMapParserSyntax,
    ::testing::Values(
        SyntaxCase{"missing name", "players = 2\nsize = 3 x 1\ngrid\n1A 1B\n1-\nend\n", 0, "no \"name\""},
        SyntaxCase{"name with a blank", "name = Two Words\nplayers = 2\nsize = 3 x 1\ngrid\n1A 1B\n1-\nend\n",
                   1, "letters and digits"},
        SyntaxCase{"unknown key", HEADER "colour = red\ngrid\n1A 1B\n1-\nend\n", 4, "unknown key"},
        SyntaxCase{"bad size", "name = Bad\nplayers = 2\nsize = 3 by 1\n", 3, "columns x rows"},
        SyntaxCase{"huge size", "name = Bad\nplayers = 2\nsize = 5000 x 5000\n", 3, "2 to 1000 columns"},
        SyntaxCase{"grid without end", HEADER "grid\n1A 1B\n1-\n", 4, "no closing"},
        SyntaxCase{"too few grid lines", HEADER "grid\n1A 1B\nend\n", 4, "needs 2"},
        SyntaxCase{"wrong cell count", HEADER "grid\n1A 1B 1-\n1-\nend\n", 5, "expected 2 cells"},
        SyntaxCase{"bad cell", HEADER "grid\n1A 0B\n1-\nend\n", 5, "cell \"0B\""},
        SyntaxCase{"bad owner", HEADER "grid\n1A 1E\n1-\nend\n", 5, "owner"},
        SyntaxCase{"undefined label", HEADER "grid\n1Aa 1B\n1-\nend\n", 5, "not defined"},
        SyntaxCase{"unused label", HEADER "grid\n1A 1B\n1-\nend\nq = soldiers 1\n", 8, "not used"},
        SyntaxCase{"unknown piece", HEADER "grid\n1Aa 1B\n1-\nend\na = tower\n", 8, "unknown piece"},
        SyntaxCase{"bad count", HEADER "grid\n1Aa 1B\n1-\nend\na = soldiers many\n", 8, "count"},
        SyntaxCase{"shells without cannon", HEADER "grid\n1Aa 1B\n1-\nend\na = shells 2\n", 8,
                   "shells without a cannon"},
        SyntaxCase{"label twice", HEADER "grid\n1Aa 1B\n1-\nend\na = soldiers 1\na = soldiers 2\n", 9,
                   "defined twice"}),
    [](const ::testing::TestParamInfo<SyntaxCase>& info)
    {
        std::string name = info.param.what;
        // Test parameter names may hold only letters, digits and underscores, so anything else in
        // the description becomes '_'.
        for (char& ch : name)
        {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });
#undef HEADER

} // namespace
} // namespace ContentLevels
