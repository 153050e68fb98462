#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Core/WString.h"

class GameContext;
struct GameModeRecord;
struct PlayerOrder;
struct RoomSettings;

// MatchLauncher: what match set-up asks of the application to start a match
// it built a room for (the tutorial levels). The application implements it.
class MatchLauncher
{
public:
    virtual ~MatchLauncher() = default;

    // The user's display name.
    virtual WString GetPlayerDisplayName() = 0;
    // The text of a localisation key in the current language.
    virtual WString GetLocalizedText(const String& key) = 0;
    // The title selected in the player's progress; false when none is.
    virtual bool GetSelectedTitle(int32_t& title) = 0;

    // Makes the play state with the mode record, the show-campaign-story value
    // and the level index, and starts it from the room.
    virtual OwnerPtr<GameContext> CreateMatch(const RoomSettings& room, const PlayerOrder& order,
                                              uint32_t localSlot, const GameModeRecord& mode, bool isHost,
                                              uint32_t seedLow, uint32_t seedHigh, uint32_t hostSlot,
                                              uint32_t levelIndex, uint32_t showCampaignStory) = 0;
};
