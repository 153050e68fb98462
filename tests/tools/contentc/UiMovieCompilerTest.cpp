/*
 * Checks the UI movie compiler, which turns a JSON movie description into a UiMovieData of flat
 * nodes, placements and timelines and reports faults into a SourceErrors list. One test traces a
 * full description through the fields it sets. One feeds a table of malformed sources and checks
 * the first error's line and message. One compiles the game's own movie files from the content
 * directory. Each call gets a fresh movie and error list, so no state passes between cases.
 */
#include "tools/contentc/UiMovieCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Platform;

namespace
{

TEST(UiMovieCompiler, ADescriptionBecomesObjectsPlacementsAndTimelines)
{
    // A raw string, so the JSON needs no escaping; its line breaks do not matter here, since this
    // test checks no error lines.
    const char* source = R"({
      "stage": {"width": 640, "height": 480, "frameRate": 24, "background": "#102030"},
      "definitions": {"btn": {"kind": "button", "box": [0, 0, 90, 30], "text": "Label_Go",
                              "looks": {"up": {"fill": "#FF000080", "text": "#00FF00"}, "down": {"fill": "#0000FF"}}}},
      "root": {"frameCount": 4, "labels": {"start": 1, "end": 4},
               "actions": [{"frame": 4, "gotoAndPlay": 2}, {"frame": 1, "command": "Ready", "argument": "now"}],
        "children": [
          {"name": "go", "use": "btn", "x": 5, "y": 6},
          {"name": "fader", "kind": "shape", "shape": "ellipse", "box": [-5, -5, 10, 10], "show": [2, 4],
           "alpha": 0, "scale": 0.5, "tween": {"alpha": 1, "x": 40}}
        ]}
    })";
    UiMovieData movie;
    SourceErrors errors;
    ASSERT_TRUE(UiMovieCompiler::Compile("m.json", source, movie, errors));
    EXPECT_EQ(movie.width, 640.0f);
    EXPECT_EQ(movie.frameRate, 24.0f);
    // "#102030" gives no alpha, so the compiled ARGB value gets an opaque 0xFF top byte.
    EXPECT_EQ(movie.background, 0xFF102030u);
    // The root, the "btn" definition and the inline ellipse shape each become one node; the
    // placement "go" refers to the definition's node by index rather than holding a copy.
    ASSERT_EQ(movie.nodes.size(), 3u);
    const UiNodeDef& root = movie.nodes[0];
    EXPECT_EQ(root.frameCount, 4u);
    // Labels come out ordered by name, not in source order, so "end" comes before "start".
    EXPECT_EQ(root.labels, (std::vector<std::pair<std::string, uint32_t>>{{"end", 4}, {"start", 1}}));
    ASSERT_EQ(root.actions.size(), 2u);
    EXPECT_EQ(root.actions[0].kind, UiActionKind::GotoAndPlay);
    EXPECT_EQ(root.actions[0].targetFrame, 2u);
    EXPECT_EQ(root.actions[1].kind, UiActionKind::Command);
    EXPECT_EQ(root.actions[1].argument, "now");

    const UiPlacement& go = root.placements[0];
    EXPECT_EQ(go.name, "go");
    EXPECT_EQ(go.firstFrame, 1u);
    EXPECT_EQ(go.lastFrame, 4u) << "all frames by default";
    EXPECT_EQ(go.start.x, 5.0f);
    const UiNodeDef& button = movie.nodes[go.node];
    EXPECT_EQ(button.kind, UiObjectKind::Button);
    EXPECT_EQ(button.text, u"Label_Go");
    // Colours are ARGB; a look not given repeats the one before it.
    EXPECT_EQ(button.looks[0].fill, 0x80FF0000u);
    EXPECT_EQ(button.looks[1].fill, 0x80FF0000u);
    EXPECT_EQ(button.looks[2].fill, 0xFF0000FFu);
    // The down look gives only a fill, so its text colour carries over from up's "#00FF00" as
    // 0xFF00FF00.
    EXPECT_EQ(button.looks[2].text, 0xFF00FF00u);

    const UiPlacement& fader = root.placements[1];
    EXPECT_EQ(fader.firstFrame, 2u);
    // The tween makes end differ from start only in alpha, 0 to 1, and in x, 0 to 40.
    EXPECT_TRUE(fader.tween);
    EXPECT_EQ(fader.start.scaleX, 0.5f);
    EXPECT_EQ(fader.end.scaleX, 0.5f) << "what the tween leaves out stays";
    EXPECT_EQ(fader.end.x, 40.0f);
    EXPECT_EQ(fader.end.alpha, 1.0f);
    EXPECT_EQ(movie.nodes[fader.node].shape, UiShapeKind::Ellipse);
}

// Each malformed source is compiled on its own and must fail with at least one error.
TEST(UiMovieCompiler, FaultsNameTheirLine)
{
    struct Case
    {
        const char* source;
        size_t line;
        const char* message;
    };
    const Case cases[] = {
        {"{\"root\": {\n\"children\": [{\"kind\": \"sprite\"}]}}", 2, "unknown kind"},
        {"{\"root\": {\"frameCount\": 2,\n\"children\": [{\"show\": [1, 3]}]}}", 2, "within the clip's 2"},
        {"{\"root\": {\"children\": [\n{\"fill\": \"red\"}]}}", 2, "must be a colour"},
        {"{\"root\": {\"children\": [\n{\"use\": \"missing\"}]}}", 2, "no definition named"},
        {"{\"root\": {\"frameCount\": 2,\n\"actions\": [{\"frame\": 1}]}}", 2, "an action needs"},
        {"{\"root\": {\n\"frameCount\": 0}}", 2, "frame number"},
        {"{\"root\": {\"children\": [\n{\"box\": [1, 2]}]}}", 2, "box must be"},
        {"{\"stage\": {\"frameRate\": 0}, \"root\": {}}", 0, "frame rate"},
        {"{\"stage\": {}}", 1, "needs a \"root\""},
    };
    for (const Case& c : cases)
    {
        UiMovieData movie;
        SourceErrors errors;
        EXPECT_FALSE(UiMovieCompiler::Compile("bad.json", c.source, movie, errors)) << c.source;
        ASSERT_FALSE(errors.empty()) << c.source;
        // Only the first reported error is compared, so extra errors after it do not fail a case.
        EXPECT_EQ(errors[0].line, c.line) << c.source;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Describe();
    }
}

TEST(UiMovieCompiler, TheGamesMoviesCompile)
{
    for (const char* name : {"loadingScreen", "gameUI"})
    {
        const std::filesystem::path path =
            std::filesystem::path(VANTORR_CONTENT_DIR) / "ui" / name / "movie.json";
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        UiMovieData movie;
        SourceErrors errors;
        EXPECT_TRUE(UiMovieCompiler::Compile(path.string(), text.str(), movie, errors)) << name;
        // Each error is listed as its own failure, so a broken movie shows all its faults and not
        // just a false result.
        for (const SourceError& error : errors)
            ADD_FAILURE() << error.Describe();
    }
}

} // namespace
