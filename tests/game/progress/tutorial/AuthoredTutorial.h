#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Drix/Content/ContentTestBed.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"
#include "tools/contentc/ContentCompiler.h"

// The authored content as the build compiled it into the root package
// (compiling it again in each test process would render every procedural
// asset anew and take minutes under the sanitizers), read once per process
// and loaded into bed, a test's own, with its game rules: the real tutorial
// maps and tables.
inline void LoadAuthoredContent(ContentTestBed& bed)
{
    static const std::vector<uint8_t> s_package = []
    {
        std::ifstream file(VANTORR_ROOT_PACKAGE, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    ASSERT_FALSE(s_package.empty()) << "no root package at " << VANTORR_ROOT_PACKAGE;
    RegisterContentClasses();
    ASSERT_TRUE(bed.Load(s_package));
    String failure;
    ASSERT_TRUE(TryLoadGameRules(bed.group.Get(), failure)) << failure.CStr();
}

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
        WString GetLocalizedText(const String&) override { return WString(u"cpu"); }
        bool GetSelectedTitle(int32_t&) override { return false; }
        OwnerPtr<GameContext> CreateMatch(const RoomSettings&, const PlayerOrder&, uint32_t,
                                          const GameModeRecord&, bool, uint32_t, uint32_t, uint32_t, uint32_t,
                                          uint32_t) override
        {
            return {};
        }
    } launcher;
    return MakeTutorialRoom(launcher, level, out.room, out.order, out.localSlot, out.mode);
}
