#pragma once

#include <gtest/gtest.h>

#include "Drix/Content/ContentTestBed.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"
#include "tools/contentc/ContentCompiler.h"

// The authored content folder compiled in-process and loaded into bed with
// its game rules: the real tutorial maps and tables.
inline void LoadAuthoredContent(ContentTestBed& bed)
{
    RegisterContentClasses();
    PackageWriter package;
    SourceErrors errors;
    const bool compiled = ContentCompiler::Compile(VANTORR_CONTENT_DIR, package, errors);
    for (const SourceError& error : errors)
        ADD_FAILURE() << error.Describe();
    ASSERT_TRUE(compiled);
    ASSERT_TRUE(bed.Load(package.Build()));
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
