#include "tools/contentc/levels/LevelMapParser.h"

#include <gtest/gtest.h>

namespace ContentLevels {
namespace {

TEST(LevelMapParser, Placeholder) { EXPECT_EQ(LevelMapParser::TileName(6), "Tile007"); }

}  // namespace
}  // namespace ContentLevels
