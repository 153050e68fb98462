#pragma once

#include "ObjectCompiler.h"
#include "SourceError.h"
#include "StringTableCompiler.h"

#include "tools/contentc/levels/ContentObject.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The level set of content/levels in the package. The level compiler reads and
// checks the sources; its tables ("levels_info", "campaign_info",
// "tutorial_info") join the serialisable objects, and its level names join
// the string table of strings/<language>/Levels.txt of each language.
class LevelContent
{
public:
    // The file of a language's level-name table among the string sources.
    static constexpr const char* kNamesTableFile = "Levels.txt";

    // Compiles the level folder: the tables go to objects, the names to
    // tables (before the string sources are added). A fault of the level
    // sources becomes an error naming its file and line.
    static void Compile(const std::string& levelFolder, ObjectCompiler& objects, StringTableCompiler& tables,
                        SourceErrors& errors);

    // The tables in the object compiler's source form ({"objects": [...]});
    // the elements of an object array come before the object holding it.
    static nlohmann::json ObjectSource(const std::vector<ContentLevels::ContentObject>& tables);
};
