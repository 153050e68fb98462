#pragma once

#include "tools/contentc/levels/ContentObject.h"
#include "tools/contentc/levels/LevelModel.h"

#include <vector>

namespace ContentLevels
{

// Lays a validated level set out as the configuration objects the game loads:
//   "levels_info"   (type "levels_info",   scope "LevelsInfo")   key "levels"
//   "campaign_info" (type "campaign_info", scope "CampaignInfo") key "campaign_maps"
//   "tutorial_info" (type "tutorial_info", scope "TutorialInfo") key "tutorial_maps"
// The level maps ("level_map_properties") and their tiles ("tile_properties") lie in
// the default scope, so that the campaign and tutorial entries reach them by link.
class LevelTableLayout
{
public:
    static constexpr const char* kLevelsScope = "LevelsInfo";
    static constexpr const char* kCampaignScope = "CampaignInfo";
    static constexpr const char* kTutorialScope = "TutorialInfo";

    // The three table objects, in the order levels, campaign, tutorial.
    static std::vector<ContentObject> LayOut(const LevelSet& set);

    // "Level_<name>" and "Level_<name>_Short" for every map and language.
    static std::vector<LocalisedText> LayOutNames(const LevelSet& set);

    static std::string LevelObjectName(const std::string& levelName);
};

} // namespace ContentLevels
