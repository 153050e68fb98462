#pragma once

#include "tools/contentc/levels/Diagnostic.h"
#include "tools/contentc/levels/LevelModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ContentLevels
{

// Reads the table sources next to the maps. Each returns what it could read and
// appends an error with file and line for every line it had to reject.
class LevelTableParser
{
public:
    // rooms.txt: one level name per line, in levels-table order.
    static std::vector<RoomEntry> ParseRooms(std::string_view text, const std::string& file,
                                             Diagnostics& errors);

    // campaign.txt: "level theme day-offset emo-points seat..." where each seat is
    // "kind:faction" (kind: person, beginner, skilled, expert; faction: freemen,
    // empire, pirates, cartel).
    static std::vector<CampaignEntry> ParseCampaign(std::string_view text, const std::string& file,
                                                    Diagnostics& errors);

    // tutorial.txt: "level theme day-offset faction..." with one faction per seat;
    // the seat of faction freemen (0) is the person's.
    static std::vector<TutorialEntry> ParseTutorial(std::string_view text, const std::string& file,
                                                    Diagnostics& errors);

    // <Language>.txt: "Level = Full name | Short name" per line; '#' starts a comment
    // only at the beginning of a line.
    static LanguageNames ParseNames(std::string_view text, const std::string& language,
                                    const std::string& file, Diagnostics& errors);

    static std::optional<int> FactionOfWord(std::string_view word);
    static std::optional<int> PlayerTypeOfWord(std::string_view word);
};

} // namespace ContentLevels
