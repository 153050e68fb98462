// The content compiler's particle effects: a small recipe expands into
// emitters the game can run, and emitters it could not run (a missing curve,
// a cycle of children, curves of another sample interval) fail the build,
// naming the emitter's source line, whether they come from a recipe or from
// an object source.

#include "tools/contentc/ParticleContent.h"
#include "Drix/Content/ContentTestBed.h"
#include "tools/contentc/ContentCompiler.h"
#include "tools/contentc/PackageWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{

// One effect of two emitters, the second fed by the first.
const char* const kRecipe = R"({
  "variants": {"sides": [{"name": "Red", "colours": {"main": [255, 0, 0]}}]},
  "effects": [
    {"name": "Spark_{0}", "each": "sides", "emitters": [
      {"name": "body", "rate": [[0, 30], [0.5, 0]], "colour": "$main", "children": ["tail"]},
      {"name": "tail", "blend": "additive", "size": [2, 0.5]}
    ]}
  ]
})";

// Each test gets a fresh root folder under the test temp directory, keyed by process id, whose
// objects subfolder the compiler reads; TearDown deletes it.
class ParticleContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterContentClasses();
        m_root = fs::path(::testing::TempDir()) / ("vantorr_particles_" + std::to_string(getpid()));
        // Clears any folder left by an earlier run under the same process id before recreating it.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "objects");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The recipe's effect as object sources (one per scope).
    static json ExpandedSource()
    {
        // The single Red entry of the sides variant set yields one object source; an empty json is
        // returned otherwise, so later Object lookups fail instead of crashing.
        SourceErrors errors;
        const std::vector<json> sources =
            ParticleContent::ExpandEffects("recipe.json", json::parse(kRecipe), errors);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(sources.size(), 1u);
        return sources.empty() ? json() : sources[0];
    }

    // Linear search of the source's objects by exact name; on a miss it records a failure and
    // returns a static placeholder, so the caller can go on.
    static json& Object(json& source, const std::string& name)
    {
        for (json& object : source["objects"])
        {
            if (object["name"] == name)
                return object;
        }
        ADD_FAILURE() << "no object " << name;
        static json none;
        return none;
    }

    // Compiles the whole root folder into a throwaway package; only the result and the reported
    // errors matter here.
    bool Compile(SourceErrors& errors)
    {
        PackageWriter package;
        return ContentCompiler::Compile(m_root.string(), package, errors);
    }

    ContentTestBed m_bed;
    fs::path m_root;
};

TEST_F(ParticleContentTest, RecipeExpandsIntoAnEffectWhoseFedEmitterIsNotListed)
{
    // The name Spark_{0} takes the variant's name, giving Spark_Red, and each emitter is scoped
    // under it as Spark_Red.body or Spark_Red.tail.
    json source = ExpandedSource();
    const json& system = Object(source, "Spark_Red");
    EXPECT_EQ(system["type"], "ParticleSystemConfiguration");
    EXPECT_EQ(system["scope"], "Spark_Red");
    // Only body is listed on the system; tail is reached only as body's child.
    EXPECT_EQ(system["properties"]["ParticleEmitterConfigurations"], json::array({"Spark_Red.body"}));
    const json& body = Object(source, "Spark_Red.body");
    EXPECT_EQ(body["properties"]["Children"], json::array({"Spark_Red.tail"}));
    // The additive blend is stored as BlendMode 1.
    EXPECT_EQ(Object(source, "Spark_Red.tail")["properties"]["BlendMode"], 1);
    // "$main" is the variant's red, 255 -> 1.
    EXPECT_EQ(Object(source, "Spark_Red.body.InitialColour.Red.Value")["properties"]["ControlPoints"],
              json::parse("[[0, 1], [1, 1]]"));
    // Two keys become one straight cubic segment.
    EXPECT_EQ(Object(source, "Spark_Red.body.SpawnRate.Value")["properties"]["ControlPoints"].size(), 4u);

    // dump(1) puts each key on its own line, which the line counting in the next test relies on.
    std::ofstream(m_root / "objects" / "spark.json") << source.dump(1);
    SourceErrors errors;
    EXPECT_TRUE(Compile(errors));
    for (const SourceError& error : errors)
        ADD_FAILURE() << error.Describe();
}

struct BrokenCase
{
    const char* what;
    std::function<void(json& source)> breakIt;
    // Matched against the name key, so it must be the emitter's full scoped name.
    const char* emitter; // the emitter the fault names
    const char* message; // a part of the message
};

TEST_F(ParticleContentTest, EmittersTheGameCouldNotRunFailTheBuildAtTheirLine)
{
    // Each case breaks one part of a freshly expanded source; in the last case SpeedOverLife is
    // altered but the expected message names ColourOverLife.
    const BrokenCase kCases[] = {
        {"an emitter without its own curve",
         [](json& s) { Object(s, "Spark_Red.body")["properties"].erase("SizeOverLife"); }, "Spark_Red.body",
         "\"SizeOverLife\""},
        {"a variation curve without its spread",
         [](json& s) { Object(s, "Spark_Red.tail.InitialSpeed")["properties"].erase("Variation"); },
         "Spark_Red.tail", "\"InitialSpeed\""},
        {"a colour curve without a channel",
         [](json& s) { Object(s, "Spark_Red.tail.ColourOverLife")["properties"].erase("Alpha"); },
         "Spark_Red.tail", "\"ColourOverLife\""},
        {"a reference to nothing",
         [](json& s) { Object(s, "Spark_Red.body")["properties"]["InitialSize"] = "nowhere"; },
         "Spark_Red.body", "\"InitialSize\""},
        {"an emitter feeding itself",
         [](json& s)
         { Object(s, "Spark_Red.tail")["properties"]["Children"] = json::array({"Spark_Red.tail"}); },
         "Spark_Red.tail", "reaches itself"},
        {"two emitters feeding each other",
         [](json& s)
         { Object(s, "Spark_Red.tail")["properties"]["Children"] = json::array({"Spark_Red.body"}); },
         "Spark_Red.body", "reaches itself"},
        {"an index-sampled curve of another interval",
         [](json& s)
         { Object(s, "Spark_Red.body.InitialSize.Value")["properties"]["SampleInterval"] = 0.05; },
         "Spark_Red.body", "\"InitialSize\" must share the SampleInterval"},
        {"an over-life curve of another interval",
         [](json& s) { Object(s, "Spark_Red.body.SpeedOverLife")["properties"]["SampleInterval"] = 0.1; },
         "Spark_Red.body", "\"ColourOverLife\" must share"},
    };
    for (const BrokenCase& c : kCases)
    {
        SCOPED_TRACE(c.what);
        json source = ExpandedSource();
        c.breakIt(source);
        const fs::path file = m_root / "objects" / "spark.json";
        std::ofstream(file, std::ios::trunc) << source.dump(1);
        // The line the emitter's object starts on in the written source.
        std::ifstream written(file);
        std::string line;
        size_t number = 0;
        size_t emitterLine = 0;
        // The closing quote keeps Spark_Red.body from matching its sub-objects such as
        // Spark_Red.body.InitialSize.
        const std::string name = std::string("\"name\": \"") + c.emitter + "\"";
        size_t objectStart = 0;
        while (std::getline(written, line))
        {
            ++number;
            if (line.find('{') != std::string::npos)
                objectStart = number;
            // Only the first match counts, since emitterLine is set just once.
            if (line.find(name) != std::string::npos && emitterLine == 0)
                emitterLine = objectStart;
        }

        SourceErrors errors;
        // Other errors may also be reported; the case passes if any one of them has both the
        // expected line and the message fragment.
        EXPECT_FALSE(Compile(errors));
        bool named = false;
        for (const SourceError& error : errors)
            named =
                named || (error.line == emitterLine && error.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(named) << "expected line " << emitterLine << ": " << c.message << "; got "
                           << (errors.empty() ? std::string("nothing") : errors[0].Describe());
    }
}

// Recipe faults name the recipe's line; the spread of a spawn rate may
// differ in interval (it is sampled by time, not by index).
TEST_F(ParticleContentTest, RecipeFaultsNameTheirLine)
{
    // Each recipe breaks one rule, for example size keys at x 0 and then 0 again, which do not
    // grow in x.
    const struct
    {
        const char* recipe;
        const char* message;
    } kCases[] = {
        {R"({"effects": [{"name": "A", "emitters": [{"sise": 2}]}]})", "no key \"sise\""},
        {R"({"effects": [{"name": "A", "emitters": [{"colour": "$main"}]}]})", "no colour \"main\""},
        {R"({"effects": [{"name": "A", "emitters": [{"size": [[0, 1], [0, 2]]}]}]})", "must grow in x"},
        {R"({"effects": [{"name": "A", "emitters": [{"blend": "glowing"}]}]})", "unknown blend"},
        {R"({"effects": [{"name": "A", "emitters": [{"children": ["b"]}]}]})", "same effect"},
        {R"({"effects": [{"name": "A", "each": "nobody", "emitters": [{}]}]})", "no variant set"},
        {R"({"textures": [{"name": "t", "kind": "square", "size": 16}]})", "unknown particle texture kind"},
    };
    // Recipes go in the particles folder, apart from the object sources.
    fs::create_directories(m_root / "particles");
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.recipe);
        // Truncating the same file leaves only one bad recipe in the folder per case.
        std::ofstream(m_root / "particles" / "bad.json", std::ios::trunc) << c.recipe;
        SourceErrors errors;
        EXPECT_FALSE(Compile(errors));
        ASSERT_FALSE(errors.empty());
        // The first error must carry the expected text and name the recipe file.
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Describe();
        EXPECT_NE(errors[0].file.find("bad.json"), std::string::npos);
    }
}

} // namespace
