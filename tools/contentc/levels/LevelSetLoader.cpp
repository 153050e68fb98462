/*
 * Loads the level source folder into a LevelSet. It collects every regular ".map" file below the
 * folder, sorts them by path, then reads and parses each one. After that it reads the room,
 * campaign and tutorial tables and one names file per language. Any file that fails to open or
 * parse adds errors and is skipped, so the returned set holds whatever could be read. The only
 * cross-check made here is that a map's name matches its file name; the remaining rules are left
 * to the caller.
 */
#include "tools/contentc/levels/LevelSetLoader.h"

#include "tools/contentc/levels/LevelMapParser.h"
#include "tools/contentc/levels/LevelTableParser.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace ContentLevels
{

namespace
{

std::optional<std::string> ReadFile(const std::filesystem::path& path, Diagnostics& errors)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        errors.push_back({{path.string(), 0}, "cannot be read"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

const std::vector<std::string>& LevelSetLoader::Languages()
{
    static const std::vector<std::string> kLanguages = {"English", "French", "German", "Spanish"};
    return kLanguages;
}

LevelSet LevelSetLoader::Load(const std::filesystem::path& folder, Diagnostics& errors)
{
    LevelSet set;
    std::error_code error;
    // The error_code overload does not throw: a missing path and a failed query both end here with
    // "is not a folder" and an empty set.
    if (!std::filesystem::is_directory(folder, error))
    {
        errors.push_back({{folder.string(), 0}, "is not a folder"});
        return set;
    }

    std::vector<std::filesystem::path> mapFiles;
    // Advancing with increment(error) instead of ++ makes a listing failure end the loop rather
    // than throw; the failure is reported after the loop.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        // A separate error code means an entry whose type cannot be read is skipped without
        // stopping the listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".map")
        {
            mapFiles.push_back(it->path());
        }
    }
    if (error)
    {
        errors.push_back({{folder.string(), 0}, "cannot be listed: " + error.message()});
    }
    // Sorting fixes the order of LevelSet::maps whatever order the file system lists entries in.
    // It also fixes which of two same-named maps counts as the first.
    std::sort(mapFiles.begin(), mapFiles.end());
    for (const std::filesystem::path& path : mapFiles)
    {
        std::optional<std::string> text = ReadFile(path, errors);
        if (!text)
        {
            continue;
        }
        std::optional<LevelMap> map = LevelMapParser::Parse(*text, path.string(), errors);
        if (!map)
        {
            continue;
        }
        // For example, a map named "Bay" read from "Cove.map" is reported here but still kept in
        // the set.
        if (map->name != path.stem().string())
        {
            errors.push_back({map->where, "the map \"" + map->name + "\" belongs in a file named \"" +
                                              map->name + ".map\""});
        }
        set.maps.push_back(std::move(*map));
    }

    // A missing table file adds "cannot be read" and leaves that table empty.
    if (std::optional<std::string> text = ReadFile(folder / "rooms.txt", errors))
    {
        set.rooms = LevelTableParser::ParseRooms(*text, (folder / "rooms.txt").string(), errors);
    }
    if (std::optional<std::string> text = ReadFile(folder / "campaign.txt", errors))
    {
        set.campaign = LevelTableParser::ParseCampaign(*text, (folder / "campaign.txt").string(), errors);
    }
    if (std::optional<std::string> text = ReadFile(folder / "tutorial.txt", errors))
    {
        set.tutorial = LevelTableParser::ParseTutorial(*text, (folder / "tutorial.txt").string(), errors);
    }
    // Languages are read in Languages() order, giving at most one LanguageNames per language; a
    // missing file simply leaves that language out.
    for (const std::string& language : Languages())
    {
        std::filesystem::path path = folder / "names" / (language + ".txt");
        if (std::optional<std::string> text = ReadFile(path, errors))
        {
            set.languages.push_back(LevelTableParser::ParseNames(*text, language, path.string(), errors));
        }
    }
    return set;
}

} // namespace ContentLevels
