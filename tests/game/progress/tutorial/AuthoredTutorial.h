/*
 * Builds the room of a tutorial level through MakeTutorialRoom, using a stub launcher that gives
 * fixed names, reports no selected title and creates no match. TutorialRoom collects the room,
 * player order, local slot and game mode that the call fills in. The result is whatever
 * MakeTutorialRoom returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Drix/Content/ContentTestBed.h"
#include "fakes/AuthoredContent.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"
#include "tools/contentc/ContentCompiler.h"

// The room of a tutorial level as the application makes it.
struct TutorialRoom
{
    RoomSettings room;
    PlayerOrder order;
    uint32_t localSlot = 0;
    GameModeRecord mode;
};

inline bool MakeAuthoredTutorialRoom(uint32_t level, TutorialRoom& out)
{
    class NamingLauncher final : public MatchLauncher
    {
    public:
        WString GetPlayerDisplayName() override { return WString(u"you"); }
        // Every localized lookup returns "cpu", whatever the key.
        WString GetLocalizedText(const String&) override { return WString(u"cpu"); }
        bool GetSelectedTitle(int32_t&) override { return false; }
        OwnerPtr<GameContext> CreateMatch(const RoomSettings&, const PlayerOrder&, uint32_t,
                                          const GameModeRecord&, bool, uint32_t, uint32_t, uint32_t, uint32_t,
                                          uint32_t) override
        {
            // Returns an empty pointer: only the room setup is used here.
            return {};
        }
    } launcher;
    return MakeTutorialRoom(launcher, level, out.room, out.order, out.localSlot, out.mode);
}
