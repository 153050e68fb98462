#include "game/app/AppMatchPresentation.h"

#include <gtest/gtest.h>

#include "fakes/FakeGameContext.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/NullMatchMessageSender.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/InterfaceModeTable.h"

namespace
{
// The application's matches get sequencers that queue and play their events,
// and the game's action factory answers for the match while the presentation
// lives.
TEST(AppMatchPresentationTest, HandsOutPlayingSequencersAndInstallsTheActionFactory)
{
    ActionFactory* before = &GetActionFactory();
    EXPECT_FALSE(GetActionFactory().Create(EndTurnEvent()));
    {
        AppMatchPresentation presentation;
        EXPECT_TRUE(GetActionFactory().Create(EndTurnEvent()));

        FakeGameContext context;
        NullMatchMessageSender sender;
        OwnerPtr<ActionSequencerSet> set = presentation.CreateSequencers(context, 2, sender);
        const int32_t id = set->AddEvent(1, SharedPtr<GameEvent>(new EndTurnEvent()), false);
        EXPECT_NE(id, 0);
        // Events for a seat the match does not have are refused.
        EXPECT_EQ(set->AddEvent(2, SharedPtr<GameEvent>(new EndTurnEvent()), false), 0);
        set->UpdateAll();
        EXPECT_TRUE(set->IsCurrentPlayerIdle());

        // The mode table: every mode can be switched to.
        OwnerPtr<InterfaceModeTable> modes = presentation.CreateInterfaceModes(context);
        modes->SetMode(InterfaceModeTable::kWaitingMode);
        modes->RequestMode(InterfaceModeTable::kCommandMode);
        modes->Update();
        EXPECT_EQ(modes->GetCurrentIndex(), InterfaceModeTable::kCommandMode);
    }
    EXPECT_EQ(&GetActionFactory(), before);
}
} // namespace
