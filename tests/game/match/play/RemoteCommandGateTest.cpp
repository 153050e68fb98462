// A peer's commands reach its player's sequencer only once that player's turn
// has begun here, and those behind his end of turn wait for his next turn.

#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakeGameContext.h"
#include "fakes/RecordingPlayerSequencers.h"
#include "game/match/board/Tile.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/play/RemoteCommandGate.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"

namespace
{
// Four seats in turn order: this machine's person, two peers' people and a
// computer player.
class GatedMatch : public ::testing::Test
{
protected:
    GatedMatch() : match(&context, 4, audio, progress), gate(match, sequencers)
    {
        context.gameMode = 1;
        context.match = &match;
        const PlayerKind kinds[] = {kPlayerLocal, kPlayerRemote, kPlayerRemote, kPlayerComputer};
        for (uint32_t seat = 0; seat < 4; ++seat)
            match.AddPlayer(seat, WString(), static_cast<int32_t>(seat), kinds[seat], seat == 0, false,
                            static_cast<int32_t>(seat));
        match.SetMapGrid(MakeOwned<MapGrid>(9, 5, nullptr));
        // Each seat holds a tile, so the turns go round.
        for (uint32_t seat = 0; seat < 4; ++seat)
        {
            Tile& tile = *match.GetMapGrid()->TileByIndex(seat);
            tile.SetOwner(static_cast<int32_t>(seat));
            tile.SetTotalSoldiers(1);
        }
        match.SetCurrentPlayer(0);
    }

    void Receive(uint32_t seat, GameEvent* event) { gate.AddEvent(seat, SharedPtr<GameEvent>(event), false); }

    // The seats of the events passed on, in order.
    std::vector<uint32_t> PassedSeats() const
    {
        std::vector<uint32_t> seats;
        for (const auto& added : sequencers.added)
            seats.push_back(added.playerIndex);
        return seats;
    }

    FakeGameContext context;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade match;
    RecordingPlayerSequencers sequencers;
    RemoteCommandGate gate;
};

TEST_F(GatedMatch, ACommandWaitsUntilItsPlayersTurnHasBegunAndKeepsItsOrder)
{
    Receive(2, new BuildTaxiEvent(2));
    Receive(1, new BuildTaxiEvent(1));
    Receive(1, new EndTurnEvent());
    gate.Release();
    EXPECT_TRUE(sequencers.added.empty());

    match.EndTurn(); // seat 1's turn: only its commands go on, in order
    gate.Release();
    EXPECT_EQ((std::vector<uint32_t>{1, 1}), PassedSeats());
    EXPECT_EQ((std::vector<int32_t>{kEventBuildTaxi, kEventEndTurn}), sequencers.Types());
    EXPECT_EQ(1u, gate.GetHeldCount());

    match.EndTurn();
    gate.Release();
    EXPECT_EQ((std::vector<uint32_t>{1, 1, 2}), PassedSeats());
    EXPECT_EQ(0u, gate.GetHeldCount());
    // Within the turn, commands pass at once.
    Receive(2, new BuildTaxiEvent(2));
    EXPECT_EQ(4u, sequencers.added.size());
}

TEST_F(GatedMatch, CommandsBehindAnEndOfTurnWaitForThePlayersNextTurn)
{
    match.EndTurn();
    Receive(1, new BuildTaxiEvent(1));
    Receive(1, new EndTurnEvent());
    Receive(1, new BuildTaxiEvent(1)); // already the next turn's, at the peer
    gate.Release();
    ASSERT_EQ(2u, sequencers.added.size());

    // The end of turn has not played yet: the same turn, still held.
    gate.Release();
    EXPECT_EQ(2u, sequencers.added.size());
    for (int turn = 0; turn < 3; ++turn) // seats 2, 3 and 0
    {
        match.EndTurn();
        gate.Release();
        EXPECT_EQ(2u, sequencers.added.size());
    }
    match.EndTurn(); // seat 1 again, a round later
    gate.Release();
    EXPECT_EQ((std::vector<int32_t>{kEventBuildTaxi, kEventEndTurn, kEventBuildTaxi}), sequencers.Types());
}
} // namespace
