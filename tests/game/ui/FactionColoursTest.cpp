// One player, one colour: the HUD's faction colours, the board palette's
// "main" swatches the models are painted with, and the faction emblems of the
// front-end movie (room slots and result rows) agree for every faction.

#include "game/ui/FactionColours.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace
{

const char* const kPaletteNames[4] = {"kangaroo", "empire", "pirates", "cartel"};
// The frame labels of the movie's faction emblems, in faction order.
const char* const kEmblemLabels[4] = {"Kangaroo", "Empire", "Pirates", "Kartel"};

nlohmann::json Load(const std::string& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    return nlohmann::json::parse(file, nullptr, false);
}

std::string Hex(uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof(text), "#%06X", rgb & 0xFFFFFFu);
    return text;
}

// Every emblem clip (its frames labelled by faction) under node: the fill
// each faction's frame shows, appended to found.
void CollectEmblems(const nlohmann::json& node, std::multimap<int, std::string>& found)
{
    if (!node.is_object())
        return;
    const auto labels = node.find("labels");
    const auto children = node.find("children");
    if (labels != node.end() && labels->contains(kEmblemLabels[0]) && children != node.end())
    {
        for (const nlohmann::json& child : *children)
        {
            if (child.value("name", "") != "emblem" || !child.contains("show"))
                continue;
            const int frame = child["show"][0].get<int>();
            for (int faction = 0; faction < 4; ++faction)
            {
                if ((*labels)[kEmblemLabels[faction]].get<int>() == frame)
                    found.emplace(faction, child.value("fill", ""));
            }
        }
    }
    if (children != node.end())
    {
        for (const nlohmann::json& child : *children)
            CollectEmblems(child, found);
    }
    const auto frames = node.find("frames");
    if (frames != node.end() && frames->is_array())
    {
        for (const nlohmann::json& frame : *frames)
            CollectEmblems(frame, found);
    }
}

TEST(FactionColours, HudBoardAndFrontEndShowEachFactionInOneColour)
{
    const nlohmann::json palette = Load(std::string(VANTORR_CONTENT_DIR) + "/world/palette.json");
    ASSERT_FALSE(palette.is_discarded());
    std::multimap<int, std::string> emblems;
    const nlohmann::json menu = Load(std::string(VANTORR_CONTENT_DIR) + "/ui/menu/movie.json");
    ASSERT_FALSE(menu.is_discarded());
    CollectEmblems(menu["root"], emblems);
    for (uint32_t faction = 0; faction < 4; ++faction)
    {
        SCOPED_TRACE(kPaletteNames[faction]);
        const nlohmann::json& main = palette["colours"][kPaletteNames[faction]]["main"];
        const uint32_t board =
            (main[0].get<uint32_t>() << 16) | (main[1].get<uint32_t>() << 8) | main[2].get<uint32_t>();
        EXPECT_EQ(Hex(FactionColour(faction)), Hex(board));
        EXPECT_EQ(FactionColour(faction) >> 24, 0xFFu);
        // The room's slots and the result rows of both post-game pages.
        ASSERT_GE(emblems.count(static_cast<int>(faction)), 4u);
        const auto [first, last] = emblems.equal_range(static_cast<int>(faction));
        for (auto each = first; each != last; ++each)
            EXPECT_EQ(each->second, Hex(board));
    }
}

} // namespace
