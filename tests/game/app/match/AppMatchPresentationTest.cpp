#include "game/app/match/AppMatchPresentation.h"

#include <gtest/gtest.h>

#include "Collision/CollisionObject.h"
#include "Collision/PhysicsWorld.h"
#include "fakes/FakeGameContext.h"
#include "game/match/events/AutoHarvestAllEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/play/ContactTracker.h"
#include "game/match/play/PlayState.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/ui/Hud.h"
#include "game/ui/HudViewSource.h"
#include "tests/fakes/NullMatchMessageSender.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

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
        // An event whose action plays at once without a match.
        const int32_t id = set->AddEvent(1, SharedPtr<GameEvent>(new AutoHarvestAllEvent()), false);
        EXPECT_NE(id, 0);
        // Events for a seat the match does not have are refused.
        EXPECT_EQ(set->AddEvent(2, SharedPtr<GameEvent>(new AutoHarvestAllEvent()), false), 0);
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

// The application's mode table is made of the real modes: the move mode hears
// the HUD's buttons while it is current, and only then.
TEST(AppMatchPresentationTest, TheModeTableHoldsModesThatHearTheHud)
{
    class NoHudView final : public HudViewSource
    {
    public:
        bool IsHudReady() const override { return false; }
        SharedPtr<UiMovie> CreateHudView() override { return {}; }
        const LanguageTextTables* GetHudTextTables() const override { return nullptr; }
    };
    NoHudView source;
    Hud hud(source);
    AppMatchPresentation presentation;
    presentation.SetHud(&hud);
    FakeGameContext context;
    OwnerPtr<InterfaceModeTable> modes = presentation.CreateInterfaceModes(context);
    modes->SetMode(InterfaceModeTable::kCommandMode);
    EXPECT_EQ(hud.GetButtonSignals().released.GetListenerCount(), 1u);
    modes->ForceMode(InterfaceModeTable::kWaitingMode);
    modes->ForceMode(InterfaceModeTable::kCommandMode);
    modes.Reset();
    EXPECT_EQ(hud.GetButtonSignals().released.GetListenerCount(), 0u);
}

// Each match has a collision world of its own, which its contact tracking
// updates and which goes with the match; the objects placed in it (owned by
// the world view's tiles) are left in no world.
TEST(AppMatchPresentationTest, EachMatchOwnsACollisionWorldFreedWithIt)
{
    AppMatchPresentation presentation;
    PlayStateServices services;
    services.presentation = &presentation;
    OwnerPtr<CollisionObject> tilePart =
        CollisionObject::Create(RefPtr<ResourceHandle>(), new btBoxShape(btVector3(1, 1, 1)), true,
                                StringId("ToppingCollisionGroup"), {});
    {
        PlayState first(GameModeRecord(), 0, 0, services);
        PlayState second(GameModeRecord(), 0, 0, services);
        PhysicsWorld* world = first.GetPhysicsWorld();
        ASSERT_NE(world, nullptr);
        EXPECT_NE(second.GetPhysicsWorld(), world);
        world->AddObject(*tilePart);
        first.GetContactTracker()->Update(0.016f);
        RayHit hit;
        EXPECT_EQ(world->RayTest({0, 10, 0}, {0, -10, 0}, hit), 0);
        EXPECT_EQ(hit.object, tilePart.Get());
    }
    EXPECT_FALSE(tilePart->IsInWorld());
}
} // namespace
