/*
 * Tests drive KitQueueIndicator through a FakeRoomSession whose fields the test sets by hand
 * before emitting a RoomQueueListener signal, so the overlay reads the new state when it reacts.
 * Results are read back from three places. The recording movie's calls, records and variables show
 * what the overlay sent to the UI. The audio bed's live channels show which sounds started. The
 * fake input controller shows whether the mouse was blocked. OverlayBed owns all of these and
 * builds the overlay after the objects it refers to.
 */
#include "game/ui/KitQueueIndicator.h"
#include "game/audio/AudioTestBed.h"

#include "fakes/FakeInputController.h"
#include "fakes/RecordingMovieUiManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// A game-room session the test moves by hand.
class FakeRoomSession final : public RoomQueueSession
{
public:
    Signal<RoomQueueListener>& GetQueueSignals() override { return signals; }
    bool IsInRoom() const override { return inRoom; }
    // Full only while in a room with every used slot taken: used 2 and members 2 is full, used 3
    // and members 2 is not.
    bool IsRoomFull() const override { return inRoom && members == used; }
    uint32_t CountUsedSlots() const override { return used; }
    uint32_t CountMembers() const override { return members; }
    // Slots past the four-entry array report not ready instead of reading beyond it.
    bool IsSlotReady(uint32_t slot) const override { return slot < 4 && ready[slot]; }
    uint32_t GetMap() const override { return 3; }
    uint32_t GetReadySecondsLeft() const override { return secondsLeft; }
    // Only slot 0 is written, and the tests check ready[0] after pressing Ready.
    void SetReady(bool value) override { ready[0] = value; }
    // Counts the calls so a test can check that btnClose left the queue exactly once.
    void LeaveQueue() override { ++leaves; }

    // The listener member pointer and the arguments must deduce the same Args, so each call passes
    // values of the signal's exact parameter types.
    template <class... Args> void Emit(void (RoomQueueListener::*signal)(Args...), Args... args)
    {
        signals.EmitOverCopy(signal, args...);
    }

    Signal<RoomQueueListener> signals;
    bool inRoom = false;
    uint32_t used = 0;
    uint32_t members = 0;
    bool ready[4] = {};
    // A default of 30 makes the prompt open with "$30" as its time text.
    uint32_t secondsLeft = 30;
    int leaves = 0;
};

struct OverlayBed
{
    // The sounds are registered with 1 and 2, which is what IndexOf reports in Sounds(): 1 for the
    // room-ready sound and 2 for the joined sound. Index() has to follow the Add1D calls. The
    // overlay member is already built when this body runs, so its movie is the first one the
    // manager recorded.
    OverlayBed()
    {
        audio.Add1D("interface_room_ready", {1});
        audio.Add1D("interface_player_joined", {2});
        audio.Index();
        movie = ui.movies.at(0);
    }

    // The slot lights as last sent.
    std::vector<std::string> Lights() const
    {
        // Every record is scanned in order, so a later record for a slot overwrites an earlier
        // one. A slot that was never sent stays an empty string. Slot 0 matches the path ending
        // "player1".
        std::vector<std::string> lights(4);
        for (const auto& record : movie->records)
            for (int slot = 0; slot < 4; ++slot)
                if (record.path == "_root.indicator.indicatorPanel.playerStatus.player" +
                                       std::to_string(slot + 1) + ".gotoAndStop")
                    lights[slot] = RecordingUiMovie::Describe(record.values.at(0));
        return lights;
    }
    // The first Update starts the pending sounds, and each live channel's index is collected and
    // then finished so the next call will not report it. The second Update settles the finished
    // channels. Calling Sounds() and ignoring the result empties the queue of earlier sounds
    // before a step under test.
    std::vector<int> Sounds()
    {
        audio.Update();
        std::vector<int> waves;
        for (const auto channel : audio.layer->Live())
        {
            waves.push_back(audio.layer->IndexOf(channel));
            audio.layer->Finish(channel);
        }
        audio.Update();
        return waves;
    }
    // Searches every call since the movie was created or since the test last cleared calls.
    bool Called(const std::string& call) const
    {
        for (const auto& c : movie->calls)
            if (c == call)
                return true;
        return false;
    }

    AudioTestBed audio;
    RecordingMovieUiManager ui;
    FakeInputController input;
    FakeRoomSession session;
    // Declared after audio, ui, input and session, so those are constructed before the overlay
    // receives references to them.
    KitQueueIndicator overlay{ui, nullptr, input, nullptr, session};
    RecordingUiMovie* movie = nullptr;
};
} // namespace

// From searching to a full two-player room, the ready prompt and Ready, a
// member leaving, and back to searching; the overlay is hidden before the
// queue starts and after the session stops.
TEST(KitQueueIndicator, FollowsTheSessionFromSearchingToAFullRoomAndBack)
{
    OverlayBed bed;
    // The overlay loads exactly one movie, by this name, when it is constructed.
    EXPECT_EQ(bed.ui.names, std::vector<std::string>{"queueHUD\\queueHUD"});
    EXPECT_TRUE(bed.Called("_root.InitIndicator()"));
    EXPECT_FALSE(bed.overlay.GetView().IsVisible());

    bed.session.Emit(&RoomQueueListener::OnQueueStarted);
    EXPECT_TRUE(bed.overlay.GetView().IsVisible());
    EXPECT_EQ(bed.movie->calls.back(), "_root.indicator.indicatorPanel.playerStatus.gotoAndStop(Searching)");
    EXPECT_EQ(bed.Lights(), (std::vector<std::string>{"Inactive", "Inactive", "Inactive", "Inactive"}));

    bed.session.inRoom = true;
    bed.session.used = 2;
    bed.session.members = 1;
    // With used 2 and members 1, slot 0 is Filled, slot 1 is Empty and the slots past used are
    // Inactive.
    bed.session.Emit(&RoomQueueListener::OnRoomEntered);
    EXPECT_EQ(bed.Lights(), (std::vector<std::string>{"Filled", "Empty", "Inactive", "Inactive"}));
    EXPECT_FALSE(bed.overlay.GetView().IsOpen());
    // Empties the sounds from entering the room, so the next check sees only the join's sounds.
    bed.Sounds();

    // The join that fills the room opens the prompt with the room-ready sound
    // alone.
    bed.movie->calls.clear();
    // Now members equals used, so IsRoomFull turns true and the ready prompt opens.
    bed.session.members = 2;
    bed.session.Emit(&RoomQueueListener::OnMembersChanged);
    EXPECT_EQ(bed.Sounds(), std::vector<int>{1});
    EXPECT_TRUE(bed.overlay.GetView().IsOpen());
    EXPECT_TRUE(bed.Called("_root.indicator.gotoAndPlay(Opening)"));
    EXPECT_TRUE(bed.Called("set _root.indicator.indicatorPanel.txtTime.text=$30"));
    EXPECT_TRUE(bed.Called("set _root.indicator.indicatorPanel.txtTime._visible=true"));
    EXPECT_TRUE(bed.Called("set _root.indicator.indicatorPanel.txtMessage.text=Label_ReadyToJoin2P"));
    EXPECT_TRUE(bed.Called("_root.indicator.indicatorPanel.btnReady.gotoAndStop(NotSet)"));

    // On Update the countdown text follows GetReadySecondsLeft, turning $30 into $29.
    bed.session.secondsLeft = 29;
    bed.overlay.Update(0.1f);
    EXPECT_EQ(bed.movie->variables.at("_root.indicator.indicatorPanel.txtTime.text").GetString(),
              String("$29"));

    // A queued button command reaches the overlay only on the next Update.
    bed.movie->QueueCommand("ButtonReleased", "btnReady");
    bed.overlay.Update(0.1f);
    EXPECT_TRUE(bed.session.ready[0]);
    EXPECT_TRUE(bed.Called("_root.indicator.indicatorPanel.btnReady.gotoAndStop(Set)"));
    EXPECT_EQ(bed.Lights(), (std::vector<std::string>{"Ready", "Filled", "Inactive", "Inactive"}));
    EXPECT_EQ(bed.Sounds(), std::vector<int>{}) << "turning ready is silent";

    // The room drops below full, so the open prompt closes.
    bed.session.members = 1;
    bed.session.Emit(&RoomQueueListener::OnMembersChanged);
    EXPECT_FALSE(bed.overlay.GetView().IsOpen());
    EXPECT_EQ(bed.movie->calls.back(), "_root.indicator.gotoAndPlay(Closing)");

    bed.session.inRoom = false;
    bed.session.Emit(&RoomQueueListener::OnLeftRoom);
    EXPECT_EQ(bed.Lights(), (std::vector<std::string>{"Inactive", "Inactive", "Inactive", "Inactive"}));
    EXPECT_EQ(bed.movie->calls.back(), "_root.indicator.indicatorPanel.playerStatus.gotoAndStop(Searching)");

    // Close only asks the session to leave; the overlay hides later, on OnSessionStopped.
    bed.movie->QueueCommand("ButtonReleased", "btnClose");
    bed.overlay.Update(0.1f);
    EXPECT_EQ(bed.session.leaves, 1);
    bed.session.Emit(&RoomQueueListener::OnSessionStopped);
    EXPECT_FALSE(bed.overlay.GetView().IsVisible());
}

// A join that leaves a three-slot room open plays the joined sound; Ready
// before the room is full does nothing.
TEST(KitQueueIndicator, AJoinIntoAnOpenRoomPlaysTheJoinedSound)
{
    OverlayBed bed;
    bed.session.Emit(&RoomQueueListener::OnQueueStarted);
    bed.session.inRoom = true;
    // Three used slots with two members is not full, so the join plays sound 2 and no prompt
    // opens.
    bed.session.used = 3;
    bed.session.members = 1;
    bed.session.Emit(&RoomQueueListener::OnRoomEntered);
    bed.Sounds();
    bed.session.members = 2;
    bed.session.Emit(&RoomQueueListener::OnMembersChanged);
    EXPECT_EQ(bed.Sounds(), std::vector<int>{2});
    EXPECT_EQ(bed.Lights(), (std::vector<std::string>{"Filled", "Filled", "Empty", "Inactive"}));
    EXPECT_FALSE(bed.overlay.GetView().IsOpen());

    // Ready is ignored while the room is not full, and an unknown button name is ignored as well.
    bed.movie->QueueCommand("ButtonReleased", "btnReady");
    bed.movie->QueueCommand("ButtonReleased", "btnUnknown");
    bed.overlay.Update(0.1f);
    EXPECT_FALSE(bed.session.ready[0]);
}

// With the cursor over the visible panel the mouse is blocked for the rest of
// the frame, so no menu, HUD or interface mode hears the click; hidden, the
// overlay takes nothing.
TEST(KitQueueIndicator, APanelUnderTheCursorTakesTheMouse)
{
    OverlayBed bed;
    // The recording movie now reports the cursor as over it, but the overlay is still hidden.
    bed.movie->hit = true;
    bed.overlay.Update(0.1f);
    EXPECT_FALSE(bed.input.mouseBlocked) << "hidden";
    bed.session.Emit(&RoomQueueListener::OnQueueStarted);
    bed.overlay.Update(0.1f);
    EXPECT_TRUE(bed.input.mouseBlocked);
    // The fake keeps the flag, so it is cleared by hand to check that a miss does not set it
    // again.
    bed.input.mouseBlocked = false;
    bed.movie->hit = false;
    bed.overlay.Update(0.1f);
    EXPECT_FALSE(bed.input.mouseBlocked);
}

// The next queue after a match shows its own search: the earlier room's
// "ready to join" message, countdown and Ready button do not stay on the panel.
TEST(KitQueueIndicator, ANewQueueClearsTheEarlierRoomsPrompt)
{
    OverlayBed bed;
    bed.session.Emit(&RoomQueueListener::OnQueueStarted);
    bed.session.inRoom = true;
    bed.session.used = 2;
    bed.session.members = 2;
    // The room is full on entry, so the prompt opens from OnRoomEntered without a member change.
    bed.session.Emit(&RoomQueueListener::OnRoomEntered);
    ASSERT_TRUE(bed.Called("set _root.indicator.indicatorPanel.txtMessage.text=Label_ReadyToJoin2P"));
    bed.session.Emit(&RoomQueueListener::OnMatchStarting);

    bed.session.inRoom = false;
    bed.movie->calls.clear();
    bed.session.Emit(&RoomQueueListener::OnQueueStarted);
    const std::map<std::string, UiMovieValue>& variables = bed.movie->variables;
    // The message is reset to the "$" prefix alone, an empty literal, not the earlier room's
    // label.
    EXPECT_EQ(variables.at("_root.indicator.indicatorPanel.txtMessage.text").GetString(), String("$"));
    EXPECT_FALSE(variables.at("_root.indicator.indicatorPanel.txtTime._visible").GetBool());
    EXPECT_TRUE(bed.Called("_root.indicator.indicatorPanel.btnReady.gotoAndStop(Unavailable)"));
    EXPECT_FALSE(bed.overlay.GetView().IsOpen());
}
