/*
 * Turns the level sources into compiled tables, writes those tables back out as content-compiler
 * source next to copies of the rule JSON files in a temporary directory, compiles that directory
 * into a package and loads it. The single test fails once for each level diagnostic or source
 * error. It then requires the rules to load with non-empty level, campaign and tutorial tables.
 * Finally, for each level it builds a grid of that level's size and expects a tile at each tile
 * record's position.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Drix/Content/ContentTestBed.h"
#include "game/match/CameraSettings.h"
#include "game/match/GameRules.h"
#include "game/match/LevelTables.h"
#include "game/match/MapGrid.h"
#include "tools/contentc/ContentCompiler.h"
#include "tools/contentc/levels/LevelCompiler.h"

// The authored level set and rules, laid out by the level compiler, compiled by
// the content compiler and loaded: loading must accept every level, campaign
// and tutorial entry, so that the game starts with them.
namespace
{
namespace fs = std::filesystem;
using ContentLevels::ContentObject;
using nlohmann::json;

// Appends object (and, before it, the objects of its object arrays) in the
// content compiler's source form.
void AppendObject(const ContentObject& object, json& out)
{
    // Each property of the object becomes one key of this JSON object, whatever kind of value it
    // holds.
    json properties = json::object();
    for (const ContentLevels::ContentProperty& property : object.properties)
    {
        // The property value is a variant, so each alternative is handled at compile time:
        // references, object arrays, then every other value type.
        std::visit(
            [&](const auto& value)
            {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, ContentLevels::ObjectRef>)
                {
                    // A reference is written as the referenced object's name only; the compiler is
                    // left to match it to an object of that name.
                    properties[property.key] = value.name;
                }
                else if constexpr (std::is_same_v<T, std::vector<ContentObject>>)
                {
                    json names = json::array();
                    for (const ContentObject& element : value)
                    {
                        // Elements are appended before their owner, so in out each element
                        // precedes the object that names it. The owner's array holds only the
                        // element names.
                        AppendObject(element, out);
                        names.push_back(element.name);
                    }
                    properties[property.key] = names;
                }
                else
                {
                    // Remaining alternatives go through nlohmann's own conversion for that C++
                    // type.
                    properties[property.key] = value;
                }
            },
            property.value);
    }
    json entry = {{"type", object.type}, {"name", object.name}, {"properties", properties}};
    // The scope key is written only when set, so objects without a scope carry no scope key at
    // all.
    if (!object.scope.empty())
        entry["scope"] = object.scope;
    out.push_back(entry);
}
} // namespace

TEST(AuthoredLevels, EveryLevelAndEntryPassesTheStartChecks)
{
    ContentLevels::Diagnostics diagnostics;
    const std::optional<ContentLevels::CompiledLevels> levels =
        ContentLevels::LevelCompiler::Compile(fs::path(VANTORR_CONTENT_DIR) / "levels", diagnostics);
    for (const ContentLevels::Diagnostic& diagnostic : diagnostics)
        ADD_FAILURE() << diagnostic.ToString();
    ASSERT_TRUE(levels.has_value());

    // The process id keeps concurrent test runs apart. The directory is cleared first so that
    // files left by an earlier run with the same id cannot mix in.
    const fs::path root = fs::path(::testing::TempDir()) /
                          ("vantorr_match_levels_" + std::to_string(static_cast<long long>(getpid())));
    fs::remove_all(root);
    fs::create_directories(root / "objects" / "rules");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VANTORR_CONTENT_DIR) / "rules"))
    {
        // Only .json files directly in the rules directory are copied; directory_iterator does not
        // descend into subdirectories.
        if (entry.path().extension() == ".json")
            fs::copy_file(entry.path(), root / "objects" / "rules" / entry.path().filename());
    }
    json objects = json::array();
    for (const ContentObject& table : levels->tables)
        AppendObject(table, objects);
    // The ofstream is a temporary, so it flushes and closes at the end of this statement, before
    // the content compiler reads the file.
    std::ofstream(root / "objects" / "levels.json") << json{{"objects", objects}}.dump(1);

    ContentTestBed bed;
    RegisterGameRuleTypes();
    RegisterCameraSettingsType();
    PackageWriter package;
    SourceErrors errors;
    const bool compiled = ContentCompiler::Compile(root.string(), package, errors);
    // The directory is removed before any ASSERT below can return early, so a failing run still
    // cleans up.
    fs::remove_all(root);
    for (const SourceError& error : errors)
        ADD_FAILURE() << error.Describe();
    ASSERT_TRUE(compiled);
    ASSERT_TRUE(bed.Load(package.Build()));

    String failure;
    ASSERT_TRUE(TryLoadGameRules(bed.group.Get(), failure)) << failure.CStr();
    EXPECT_GT(GetLevelsInfo().Size(), 0u);
    EXPECT_GT(GetCampaignInfo().Size(), 0u);
    EXPECT_GT(GetTutorialInfo().Size(), 0u);

    // Every level's records fill a board of its size.
    for (const LevelMapProperties* level : GetLevelsInfo())
    {
        SCOPED_TRACE(level->GetName().CStr());
        // The grid takes a non-const pointer to the level, hence the const_cast.
        MapGrid grid(static_cast<uint32_t>(level->GetNumColumns()),
                     static_cast<uint32_t>(level->GetNumRows()), const_cast<LevelMapProperties*>(level));
        for (const LevelRecordAccessors* record : level->GetTileRecords())
        {
            const TilePosition position{static_cast<uint32_t>(record->GetColumn()),
                                        static_cast<uint32_t>(record->GetRow())};
            EXPECT_NE(grid.TileAt(position), nullptr);
        }
    }
}
