/*
 * Tests the match-setup functions. They cover the faction, character and slot-kind conversion
 * tables and level points, building a MatchFacade from room settings and a player order
 * (NewMatchFromRoom) or from a level (NewMatchFromLevel), starting a tutorial through a launcher,
 * charging credits, raising stored level points and queuing an end-turn command. The fixture loads
 * the playable rule content with extra values staged on two tiles of the Duel level, then loads
 * the game rules from it; every test depends on both loads succeeding. FakeLauncher records what
 * StartTutorialMatch passes to CreateMatch, and FakeProgress keeps one points value for
 * UpdateLevelPoints.
 */
#include "game/match/turns/MatchSetup.h"

#include <gtest/gtest.h>

#include "fakes/MatchTestContext.h"
#include "game/match/RuleContent.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/ProgressWriter.h"
#include "game/match/turns/RoomSettings.h"

namespace
{
// The playable content's two-seat "Duel" level, 3 x 2: column 0 the first
// seat's (tile 001 with a barrack, a cannon and soldiers), column 1 gone,
// column 2 the second seat's.
class MatchSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        content.AddPlayableContent();
        // Values are staged before content.Load, and BoardFromTheLevel reads them back from the
        // board's first and last tiles.
        SerialisableObject& tile = content.Staged("level_map_Duel.Tile_001", "");
        SetInt(tile, "num_total_soldiers", 4);
        SetInt(tile, "num_active_soldiers", 3);
        SetInt(tile, "has_barrack", 1);
        SetInt(tile, "is_barrack_active", 1);
        SetInt(tile, "has_cannon", 1);
        SetInt(tile, "num_total_shells", 3);
        SetInt(tile, "num_active_shells", 2);
        SetInt(content.Staged("level_map_Duel.Tile_006", ""), "has_harvester", 1);
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        // On failure the loader's message is printed with the assertion.
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
    }

    static RoomSlot Slot(int32_t index, int32_t type, const char16_t* name, int32_t character)
    {
        RoomSlot slot;
        slot.index = index;
        slot.type = type;
        // Only a closed slot counts as unoccupied; every other type holds a member.
        slot.occupied = type != kSlotClosed;
        slot.member.name = WString(name);
        slot.member.character = character;
        // User ids are 1000 plus the slot index, so Ann in slot 0 is expected with network id
        // 1000.
        slot.member.userId = 1000u + static_cast<uint64_t>(index);
        return slot;
    }

    // Slots of types 1 (local), 3 (skilled computer), 5 (online) and an empty
    // one; the order puts the third occupied slot first.
    RoomSettings Room()
    {
        RoomSettings room;
        room.gameType = 1;
        room.slots[0] = Slot(0, kSlotLocal, u"Ann", 2);
        room.slots[0].member.title = 4;
        room.slots[1] = Slot(1, kSlotComputerSkilled, u"Cpu", 4);
        room.slots[2] = Slot(2, kSlotOpenOnline, u"Bob", 3);
        room.slots[2].member.hasRatings = true;
        room.slots[2].member.ratings.Set(1, RatingRecord(1600, 55, 9));
        room.slots[3] = Slot(3, kSlotClosed, u"", 0);
        return room;
    }

    PlayerOrder Order()
    {
        PlayerOrder order;
        // Entry i is the match index of room slot i: Ann (slot 0) becomes player 1, Cpu (slot 1)
        // player 2 and Bob (slot 2) player 0.
        order.count = 3;
        order.entries[0] = 1;
        order.entries[1] = 2;
        order.entries[2] = 0;
        return order;
    }

    RuleContent content;
    MatchTestContext context;
};

class FakeLauncher : public MatchLauncher
{
public:
    bool hasTitle = true;
    RoomSettings room;
    PlayerOrder order;
    GameModeRecord mode;
    // These start at 99 so a test can tell that CreateMatch wrote 0 into them.
    uint32_t localSlot = 99;
    uint32_t hostSlot = 99;
    uint32_t levelIndex = 99;
    bool isHost = false;
    int calls = 0;

    WString GetPlayerDisplayName() override { return WString(u"Me"); }
    WString GetLocalizedText(const String& key) override
    {
        // Only the key Label_CpuPlayer gives "CPU" and any other key gives "?", so a computer
        // named "CPU" shows that this key was looked up.
        return String(key.CStr()) == String("Label_CpuPlayer") ? WString(u"CPU") : WString(u"?");
    }
    bool GetSelectedTitle(int32_t& title) override
    {
        // The title is written even when hasTitle is false; callers must check the return value.
        title = 7;
        return hasTitle;
    }
    OwnerPtr<GameContext> CreateMatch(const RoomSettings& r, const PlayerOrder& o, uint32_t local,
                                      const GameModeRecord& m, bool host, uint32_t, uint32_t, uint32_t hs,
                                      uint32_t level, uint32_t) override
    {
        ++calls;
        room = r;
        order = o;
        localSlot = local;
        mode = m;
        isHost = host;
        hostSlot = hs;
        levelIndex = level;
        // A non-null context is what lets StartTutorialMatch report success.
        return OwnerPtr<GameContext>(new FakeGameContext());
    }
};

class FakeProgress : public ProgressWriter
{
public:
    uint32_t points = 3;
    // One stored value serves every level, and the setter overwrites it.
    uint32_t GetEmoPointsRewarded(uint32_t) const override { return points; }
    void SetEmoPointsRewarded(uint32_t, uint32_t value) override { points = value; }
};
} // namespace

TEST(MatchSetupConversions, Tables)
{
    // Index v of each table is the expected result for input v, from 0 to 5; FactionIndex keeps 0
    // to 3 and maps 4, 5 and -1 to 4.
    const int32_t factionToCharacter[] = {2, 1, 4, 3, 0, 0};
    const int32_t characterToFaction[] = {1, 1, 0, 3, 2, 1};
    for (int32_t v = 0; v < 6; ++v)
    {
        EXPECT_EQ(factionToCharacter[v], FactionToCharacter(v)) << v;
        EXPECT_EQ(characterToFaction[v], CharacterToFaction(v)) << v;
        EXPECT_EQ(v < 4 ? v : 4, FactionIndex(v)) << v;
    }
    EXPECT_EQ(4, FactionIndex(-1));
    // Slot types 2, 3 and 4 give the three difficulties; type 6 falls back to beginner.
    EXPECT_EQ(kAiBeginner, ComputerDifficultyOfSlotType(2));
    EXPECT_EQ(kAiSkilled, ComputerDifficultyOfSlotType(3));
    EXPECT_EQ(kAiExpert, ComputerDifficultyOfSlotType(4));
    EXPECT_EQ(kAiBeginner, ComputerDifficultyOfSlotType(6));

    const PlayerKind kinds[] = {kPlayerLocal,    kPlayerLocal,  kPlayerComputer, kPlayerComputer,
                                kPlayerComputer, kPlayerRemote, kPlayerRemote,   kPlayerLocal};
    for (int32_t k = 0; k < 8; ++k)
        EXPECT_EQ(kinds[k], PlayerKindOfSlotKind(k)) << k;

    // place x player count
    const uint32_t points[4][3] = {{6, 0, 0}, {6, 3, 0}, {6, 4, 2}, {0, 0, 0}};
    for (uint32_t players = 2; players <= 5; ++players)
        for (uint32_t place = 1; place <= 3; ++place)
            EXPECT_EQ(points[players - 2][place - 1], LevelPoints(place, players)) << place << "/" << players;
    EXPECT_EQ(0u, LevelPoints(0, 2));
    EXPECT_EQ(6u, GetMaxLevelPoints());
}

// On the host: a local human, a skilled computer player and a remote player,
// at the indices of the player order.
TEST_F(MatchSetupTest, RoomOnTheHost)
{
    context.gameMode = 1;
    OwnerPtr<MatchFacade> match =
        NewMatchFromRoom(&context, {}, Room(), Order(), 0, true, 0x11223344u, 0x55u, 0, 0);
    ASSERT_TRUE(match);
    // With game mode 1 the context's match type becomes 1, the room's gameType.
    EXPECT_EQ(1u, context.matchType);
    EXPECT_EQ(0x5511223344ull, match->GetBehaviourSeed());
    ASSERT_EQ(3u, match->GetPlayerCount());

    const Player& ann = *match->GetPlayer(1);
    EXPECT_TRUE(ann.GetName() == WString(u"Ann"));
    EXPECT_EQ(kPlayerLocal, ann.GetKind());
    // CharacterToFaction maps character 2 to faction 0; Cpu's character 4 maps to 2 and Bob's 3
    // maps to 3.
    EXPECT_EQ(0, ann.GetFaction()); // character 2
    EXPECT_TRUE(ann.IsOnThisMachine());
    // Ann's slot 0 is both the local slot and the host slot passed in, so she is local, on this
    // machine and the room owner.
    EXPECT_TRUE(ann.IsRoomOwner());
    EXPECT_EQ(1000u, ann.GetNetworkId());
    EXPECT_EQ(kAiNone, ann.GetAiDifficulty());
    EXPECT_EQ(4, ann.GetTitle());

    const Player& cpu = *match->GetPlayer(2);
    EXPECT_EQ(kPlayerComputer, cpu.GetKind());
    EXPECT_EQ(kAiSkilled, cpu.GetAiDifficulty());
    EXPECT_EQ(2, cpu.GetFaction()); // character 4
    // A computer seat gets network id 0 instead of its member's user id.
    EXPECT_EQ(0u, cpu.GetNetworkId());
    EXPECT_FALSE(cpu.IsOnThisMachine());

    const Player& bob = *match->GetPlayer(0);
    EXPECT_EQ(kPlayerRemote, bob.GetKind());
    EXPECT_EQ(3, bob.GetFaction());
    EXPECT_EQ(2, bob.GetRoomSlot());
    ASSERT_TRUE(bob.HasRatingRecord());
    EXPECT_EQ(1600, bob.GetRatingRecord().Get(1).GetRating());
    EXPECT_EQ(1u, FindLocalUserPlayer(*match));
}

// On a client whose slot is 2 the host's local slot is a remote player.
TEST_F(MatchSetupTest, RoomOnAClient)
{
    // With local slot 2 on a client, Bob is local at match index 0 while Ann, though remote, stays
    // the room owner.
    OwnerPtr<MatchFacade> match = NewMatchFromRoom(&context, {}, Room(), Order(), 2, false, 0, 0, 0, 0);
    ASSERT_TRUE(match);
    EXPECT_EQ(kPlayerRemote, match->GetPlayer(1)->GetKind());
    EXPECT_TRUE(match->GetPlayer(1)->IsRoomOwner());
    EXPECT_EQ(kPlayerComputer, match->GetPlayer(2)->GetKind());
    EXPECT_EQ(kPlayerLocal, match->GetPlayer(0)->GetKind());
    EXPECT_EQ(0u, FindLocalUserPlayer(*match));
    EXPECT_EQ(0u, context.matchType); // not online: the type stays
}

// The board of the room's map: owners, gone tiles, buildings and shells.
TEST_F(MatchSetupTest, BoardFromTheLevel)
{
    context.gameMode = 3;
    // The last argument becomes the match's level index.
    OwnerPtr<MatchFacade> match = NewMatchFromRoom(&context, {}, Room(), Order(), 0, true, 0, 0, 0, 5);
    ASSERT_TRUE(match);
    EXPECT_EQ(5u, match->GetLevelIndex());
    const MapGrid& grid = *match->GetMapGrid();
    ASSERT_EQ(3u, grid.GetWidth());
    ASSERT_EQ(2u, grid.GetHeight());

    // Tile faction f gives owner f - 1, and 0 means unowned. The cannon stays inactive because no
    // is_cannon_active value was staged.
    const Tile& first = *grid.TileByIndex(0);
    EXPECT_TRUE(first.GetName() == String("Tile_001"));
    EXPECT_EQ(kTileStatePresent, first.GetState());
    EXPECT_EQ(2u, first.GetLayers());
    EXPECT_TRUE(first.IsOwned());
    EXPECT_EQ(0, first.GetOwner()); // "faction" 1
    EXPECT_EQ(4u, first.GetTotalSoldiers());
    EXPECT_EQ(3u, first.GetActiveSoldiers());
    ASSERT_TRUE(first.HasBarrack());
    EXPECT_TRUE(first.IsBarrackActive());
    ASSERT_TRUE(first.HasCannon());
    EXPECT_FALSE(first.IsCannonActive());
    EXPECT_EQ(3u, first.GetTotalShells());
    EXPECT_EQ(2u, first.GetActiveShells());
    EXPECT_FALSE(first.HasHarvester());

    const Tile& middle = *grid.TileByIndex(2);
    // A tile with zero layers is loaded as gone.
    EXPECT_EQ(kTileStateGone, middle.GetState()); // 0 layers
    EXPECT_FALSE(middle.IsOwned());               // "faction" 0

    const Tile& last = *grid.TileByIndex(5);
    EXPECT_EQ(1, last.GetOwner()); // "faction" 2
    ASSERT_TRUE(last.HasHarvester());
    EXPECT_FALSE(last.IsHarvesterActive());
    EXPECT_EQ(0u, match->GetCurrentPlayer());
}

// Room settings come from peers: a room that cannot be played makes no match.
TEST_F(MatchSetupTest, UnplayableRoomsMakeNoMatch)
{
    RoomSettings unknownMap = Room();
    // Map ids 1 and -1 name no playable map here, so no match is built.
    unknownMap.mapId = 1;
    EXPECT_FALSE(NewMatchFromRoom(&context, {}, unknownMap, Order(), 0, true, 0, 0, 0, 0));
    unknownMap.mapId = -1;
    EXPECT_FALSE(NewMatchFromRoom(&context, {}, unknownMap, Order(), 0, true, 0, 0, 0, 0));

    PlayerOrder repeated = Order();
    // A repeated match index, an index past the count, and a count shorter than the three occupied
    // slots are each refused.
    repeated.entries[2] = 1;
    EXPECT_FALSE(NewMatchFromRoom(&context, {}, Room(), repeated, 0, true, 0, 0, 0, 0));
    PlayerOrder outside = Order();
    outside.entries[0] = 3;
    EXPECT_FALSE(NewMatchFromRoom(&context, {}, Room(), outside, 0, true, 0, 0, 0, 0));
    PlayerOrder shortOrder = Order();
    shortOrder.count = 2;
    EXPECT_FALSE(NewMatchFromRoom(&context, {}, Room(), shortOrder, 0, true, 0, 0, 0, 0));

    RoomSettings empty;
    // An empty room with an identity order of zero players also makes no match.
    EXPECT_FALSE(NewMatchFromRoom(&context, {}, empty, PlayerOrder::Identity(0), 0, true, 0, 0, 0, 0));
}

// The board is 3 wide: the focus columns 2 and 3 of the middle row become
// 2 and 0, inside the board.
TEST_F(MatchSetupTest, MatchFromALevelPutsFocusTilesOnTheBoard)
{
    LevelMapProperties& level = *GetLevelsInfo()[0];
    OwnerPtr<MatchFacade> match = NewMatchFromLevel(&context, {}, level);
    ASSERT_TRUE(match);
    ASSERT_EQ(2u, match->GetPlayerCount());
    for (uint32_t i = 0; i < 2; ++i)
    {
        const Player& player = *match->GetPlayer(i);
        // Players built from a level get placeholder names, their index as faction and local kind,
        // but are not on this machine.
        EXPECT_TRUE(player.GetName() == WString(i == 0 ? u"player 0" : u"player 1"));
        EXPECT_EQ(static_cast<int32_t>(i), player.GetFaction());
        EXPECT_EQ(kPlayerLocal, player.GetKind());
        EXPECT_FALSE(player.IsOnThisMachine());
        EXPECT_EQ(0, player.GetFocusType());
    }
    EXPECT_EQ(match->GetMapGrid()->TileAt({2, 1}), match->GetPlayer(0)->GetFocusTile());
    EXPECT_EQ(match->GetMapGrid()->TileAt({0, 1}), match->GetPlayer(1)->GetFocusTile());
    // The grid refers to the very level object passed in, not a copy.
    EXPECT_EQ(&level, static_cast<LevelMapProperties*>(match->GetMapGrid()->GetLevelMap()));
}

// Faction assignments 0, 2: the person in slot 0, a beginner with character
// 4 in slot 1; no time limit, a tutorial mode record.
TEST_F(MatchSetupTest, TutorialRoom)
{
    FakeLauncher launcher;
    // StartTutorialMatch with 0 calls CreateMatch once; with 1 it returns null without calling it,
    // as the end of the test checks.
    OwnerPtr<GameContext> started = StartTutorialMatch(launcher, 0);
    ASSERT_TRUE(started);
    ASSERT_EQ(1, launcher.calls);
    const RoomSettings& room = launcher.room;
    EXPECT_EQ(0, room.mapId);
    EXPECT_EQ(0, room.gameType);
    EXPECT_EQ(3, room.turnTimeLimit);
    EXPECT_EQ(kSlotLocal, room.slots[0].type);
    EXPECT_TRUE(room.slots[0].member.name == WString(u"Me"));
    EXPECT_EQ(2, room.slots[0].member.character);
    // The title 7 is the one FakeLauncher's GetSelectedTitle wrote.
    EXPECT_EQ(7, room.slots[0].member.title);
    EXPECT_EQ(kSlotComputerBeginner, room.slots[1].type);
    EXPECT_TRUE(room.slots[1].member.name == WString(u"CPU"));
    EXPECT_EQ(4, room.slots[1].member.character);
    EXPECT_EQ(RoomMember::kNoTitle, room.slots[1].member.title);
    EXPECT_FALSE(room.slots[2].occupied);
    EXPECT_EQ(2u, launcher.order.count);
    EXPECT_EQ(1u, launcher.order.entries[1]);
    EXPECT_EQ(0u, launcher.localSlot);
    EXPECT_EQ(0u, launcher.hostSlot);
    EXPECT_TRUE(launcher.isHost);
    EXPECT_EQ(0u, launcher.levelIndex);
    EXPECT_EQ(kGameModeTutorial, launcher.mode.gameMode);

    // The room makes a match: the person here and a beginner.
    context.gameMode = 2;
    OwnerPtr<MatchFacade> match = NewMatchFromRoom(&context, {}, room, launcher.order, 0, true, 0, 0, 0, 0);
    ASSERT_TRUE(match);
    EXPECT_EQ(kPlayerLocal, match->GetPlayer(0)->GetKind());
    EXPECT_EQ(kAiBeginner, match->GetPlayer(1)->GetAiDifficulty());

    EXPECT_FALSE(StartTutorialMatch(launcher, 1));
    EXPECT_EQ(1, launcher.calls);
}

// Credits never go below 0 and an overdraft never becomes credits.
TEST_F(MatchSetupTest, ChargeCreditsOnlyWhatThePlayerHas)
{
    Player player(0, WString(u"p"), 0, kPlayerLocal, true, false, 0);
    player.SetCredits(30);
    // 30 - 25 = 5 succeeds; 6 exceeds 5 and a negative charge would add credits, so both fail and
    // leave 5; charging exactly 5 reaches 0.
    EXPECT_TRUE(ChargeCredits(player, 25));
    EXPECT_EQ(5, player.GetCredits());
    EXPECT_FALSE(ChargeCredits(player, 6));
    EXPECT_EQ(5, player.GetCredits());
    EXPECT_FALSE(ChargeCredits(player, -900));
    EXPECT_EQ(5, player.GetCredits());
    EXPECT_TRUE(ChargeCredits(player, 5));
    EXPECT_EQ(0, player.GetCredits());
}

TEST_F(MatchSetupTest, LevelPointsOnlyRise)
{
    OwnerPtr<MatchFacade> match = NewMatchFromRoom(&context, {}, Room(), Order(), 0, true, 0, 0, 0, 0);
    ASSERT_TRUE(match);
    FakeProgress progress;
    UpdateLevelPoints(*match, 2, progress); // 3 players, second: 3
    EXPECT_EQ(3u, progress.points);
    // First place among three players gives 6, which is above the stored 3, so it replaces it.
    UpdateLevelPoints(*match, 1, progress);
    EXPECT_EQ(6u, progress.points);
    // Third place among three gives 2, below the stored 6, so the stored value is kept.
    UpdateLevelPoints(*match, 3, progress);
    EXPECT_EQ(6u, progress.points);
}

TEST_F(MatchSetupTest, RequestEndTurnQueuesTheCommand)
{
    OwnerPtr<MatchFacade> match = NewMatchFromRoom(&context, {}, Room(), Order(), 0, true, 0, 0, 0, 0);
    ASSERT_TRUE(match);
    // RequestEndTurn finds the match through the context, so the pointer is set first.
    context.match = match.Get();
    match->SetCurrentPlayer(1); // the person here
    // For the local seat with true, mode 9 is forced once and one command is queued for player 1
    // with send set.
    RequestEndTurn(context, true);
    EXPECT_EQ(std::vector<uint32_t>{9}, context.modes.forced);
    ASSERT_EQ(1u, context.sequencers.added.size());
    EXPECT_EQ(1u, context.sequencers.added[0].playerIndex);
    EXPECT_TRUE(context.sequencers.added[0].send);

    match->SetCurrentPlayer(2); // the computer player
    // The second call, for the computer seat with false, forces no mode and queues a command that
    // is not sent.
    RequestEndTurn(context, false);
    EXPECT_EQ(1u, context.modes.forced.size());
    ASSERT_EQ(2u, context.sequencers.added.size());
    EXPECT_FALSE(context.sequencers.added[1].send);
}
