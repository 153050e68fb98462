#include "FrontEndBed.h"
#include "GameRoomBed.h"

#include "game/frontend/PostGameHost.h"
#include "game/frontend/PostGameScreens.h"
#include "game/match/board/Player.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"
#include "tests/fakes/FakeOnlineService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The match under the pages, recording what they ask of it.
class PostGameMatch final : public FakeGameContext
{
public:
    void NotifyMapUnlockWon(uint32_t player) override { log.push_back("unlocks " + std::to_string(player)); }
    void NotifyTitlesWon(uint32_t player) override { log.push_back("titles " + std::to_string(player)); }
    void NotifyAchievementsWon(uint32_t player) override
    {
        log.push_back("achievements " + std::to_string(player));
    }
    void ReturnToRoom() override { log.push_back("room"); }
    void GoToCampaignMenu() override { log.push_back("campaign"); }
    void LeaveMatch() override
    {
        log.push_back("leave");
        leftTheRoom = leaveRoomOnExit;
    }
    bool IsQueuedRoom() const override { return queued; }
    bool IsRoomHost() const override { return roomHost; }
    uint32_t GetLocalSlot() const override { return localSlot; }
    void SetLocalSlot(uint32_t slot) override { localSlot = slot; }
    void SetLeaveRoomOnExit(bool leave) override { leaveRoomOnExit = leave; }
    bool IsLeaving() const override { return leaving; }
    void TakeRoomSettings(OwnerPtr<RoomSettings>& out) override
    {
        out = static_cast<OwnerPtr<RoomSettings>&&>(room);
    }
    std::vector<std::string> log;
    bool queued = false;
    bool roomHost = false;
    uint32_t localSlot = 1;
    bool leaving = false;
    bool leaveRoomOnExit = true;
    // Whether leaving the match also left the room.
    bool leftTheRoom = false;
    OwnerPtr<RoomSettings> room;
};

class FakePostGameHost final : public PostGameHost
{
public:
    GameContext* GetPlayState() override { return match; }
    void SetJoinOnHold(bool hold) override { holds.push_back(hold); }
    bool IsNotificationPending() override { return pending; }
    bool IsAchievementManagerBusy() override { return busy; }
    WString GetPlayerTitleText(GameContext&, const Player& player) override
    {
        return WStringConcat(WString(u"title of "), player.GetName());
    }
    void HideMatchInterface() override {}
    WString GetLocalizedText(const String& key, const TextReplacements&) override { return WidenString(key); }
    ProgressWriter* GetProgressWriter() override { return nullptr; }
    OnlineService& GetOnlineService() override { return online; }
    GameRoomSession* GetGameRoomSession() override { return queue; }

    GameContext* match = nullptr;
    FakeOnlineService online;
    GameRoomSession* queue = nullptr;
    bool pending = false;
    bool busy = false;
    std::vector<bool> holds;
};

// Up to four players: Ann (here), Bob, Cid, Dee; removed players carry their
// place.
struct PostGameBed : FrontEndBed
{
    explicit PostGameBed(uint32_t gameMode = 0, uint32_t players = 4)
        : facade(&match, players, audio, progress)
    {
        match.gameMode = gameMode;
        match.match = &facade;
        const char16_t* names[] = {u"Ann", u"Bob", u"Cid", u"Dee"};
        for (uint32_t i = 0; i < players; ++i)
            facade.AddPlayer(i, WString(names[i]), static_cast<int32_t>(i),
                             i == 0 ? kPlayerLocal : kPlayerComputer, i == 0, i == 0,
                             static_cast<int32_t>(i));
        postHost.match = &match;
        menu.CreatePages();
        menu.Activate();
    }
    void Remove(uint32_t player, int32_t place)
    {
        facade.GetPlayer(player)->MarkRemoved();
        facade.GetPlayer(player)->SetPlace(place);
    }
    void Show(MenuPage* page)
    {
        menu.RegisterPage(kPageGameRoom, SharedPtr<MenuPage>(page));
        menu.SwitchPage(kPageGameRoom);
    }
    std::string Variable(const std::string& path) const
    {
        const auto found = movie->variables.find(path);
        return found == movie->variables.end() ? "<unset>" : RecordingUiMovie::Describe(found->second);
    }

    PostGameMatch match;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade facade;
    FakePostGameHost postHost;
};

// Rows go by finishing place on the results page; on the eliminated player's
// page the players still playing fill the first rows in player order.
TEST(PostGameScreens, ResultRowsByPlace)
{
    struct Case
    {
        bool finished;
        std::vector<std::pair<uint32_t, int32_t>> removed;
        const char* table;
        std::vector<std::string> rowNames;
        std::vector<std::string> positions;
    };
    const Case cases[] = {
        {true,
         {{0, 3}, {1, 1}, {3, 2}},
         "frmPlayerResults",
         {"$Cid", "$Bob", "$Dee", "$Ann"},
         {"Label_Winner", "$2", "$3", "$4"}},
        {false,
         {{0, 3}},
         "frmPlayerProgress",
         {"$Bob", "$Cid", "$Dee", "$Ann"},
         {"Label_StillPlaying", "Label_StillPlaying", "Label_StillPlaying", "$4"}},
        {false,
         {{0, 3}, {2, 2}},
         "frmPlayerProgress",
         {"$Bob", "$Dee", "$Cid", "$Ann"},
         {"Label_StillPlaying", "Label_StillPlaying", "$3", "$4"}},
    };
    for (const Case& c : cases)
    {
        PostGameBed bed;
        for (const auto& [player, place] : c.removed)
            bed.Remove(player, place);
        if (c.finished)
            bed.Show(new PostGameFinishedScreen(bed.menu, bed.postHost));
        else
            bed.Show(new PostGameInProgressScreen(bed.menu, bed.postHost));
        for (uint32_t row = 0; row < 4; ++row)
        {
            const std::string clip = std::string(c.table) + ".frmCharacter" + std::to_string(row + 1);
            EXPECT_EQ(c.rowNames[row], bed.Variable(clip + ".txtPlayerID.text")) << clip;
            EXPECT_EQ(c.positions[row], bed.Variable(clip + ".txtPosition.text")) << clip;
        }
        EXPECT_EQ("true", bed.Variable(std::string(c.table) + ".frmCharacter4._visible"));
        EXPECT_EQ("$title of Ann", bed.Variable(std::string(c.table) + ".frmCharacter4.txtPlayerTitle.text"));
    }
}

// Each check waits until the previous one's notifications are shown and the
// achievements are written; a local match then offers to play again.
TEST(PostGameScreens, ResultsRunTheChecksInOrder)
{
    PostGameBed bed;
    bed.Remove(1, 1);
    bed.Remove(2, 2);
    bed.Remove(3, 3);
    bed.postHost.pending = true;
    auto* page = new PostGameFinishedScreen(bed.menu, bed.postHost);
    bed.Show(page);
    EXPECT_EQ((std::vector<std::string>{"unlocks 0"}), bed.match.log);
    EXPECT_EQ(std::vector<bool>{true}, bed.postHost.holds) << "joins wait";

    bed.Frame();
    EXPECT_EQ(1u, bed.match.log.size()) << "a notification is still shown";
    bed.postHost.pending = false;
    bed.postHost.busy = true;
    bed.Frame();
    bed.Frame();
    EXPECT_EQ(2u, bed.match.log.size()) << "the achievements are still written";
    bed.postHost.busy = false;
    for (int frame = 0; frame < 4; ++frame)
        bed.Frame();
    EXPECT_EQ(
        (std::vector<std::string>{"unlocks 0", "achievements 0", "titles 0", "achievements 0", "titles 0"}),
        bed.match.log);
    EXPECT_EQ(PostGameFinishedScreen::kShowingResults, page->GetState());
    EXPECT_EQ((std::vector<bool>{true, false}), bed.postHost.holds);
    EXPECT_EQ("true", bed.Variable("btnPlayAgain._visible"));

    bed.Button("ButtonReleased", "btnPlayAgain");
    EXPECT_EQ("room", bed.match.log.back());
}

TEST(PostGameScreens, TutorialAndCampaignLeaveByThemselves)
{
    PostGameBed tutorial(kGameModeTutorial);
    tutorial.Show(new PostGameFinishedScreen(tutorial.menu, tutorial.postHost));
    EXPECT_EQ("false", tutorial.Variable("btnPlayAgain._visible"));
    for (int frame = 0; frame < 6; ++frame)
        tutorial.Frame();
    EXPECT_EQ("campaign", tutorial.match.log.back());

    PostGameBed campaign(kGameModeCampaign);
    campaign.Show(new PostGameFinishedScreen(campaign.menu, campaign.postHost));
    for (int frame = 0; frame < 6; ++frame)
        campaign.Frame();
    EXPECT_EQ(15u, campaign.menu.GetCurrentPage()) << "the campaign story";
}

// The eliminated player's page tells the map-unlock step that nobody has
// won: not player 0, whose streak would otherwise move.
TEST(PostGameScreens, EliminatedPlayersPageNamesNoWinner)
{
    PostGameBed bed(kGameModeCampaign);
    bed.Remove(0, 3);
    auto* page = new PostGameInProgressScreen(bed.menu, bed.postHost);
    bed.Show(page);
    ASSERT_EQ(1u, bed.match.log.size());
    EXPECT_EQ("unlocks " + std::to_string(kNoWinner), bed.match.log[0]);
    for (uint32_t i = 0; i < bed.facade.GetPlayerCount(); ++i)
        EXPECT_NE(static_cast<uint32_t>(bed.facade.GetPlayer(i)->GetId()), kNoWinner);
    bed.Frame();
    EXPECT_EQ(PostGameInProgressScreen::kShowingProgress, page->GetState());
}
constexpr uint32_t kRanked = 1;

// A ranked two-player match between newcomers (1000, 80 %): the winner ends at
// 1010, the loser at 990, both at 81 %, saved for the local player and shown
// in its row; the result stored at the start is dropped and the checks start
// once the upload is done.
TEST(PostGameScreens, RankedResultIsComputedSavedAndUploaded)
{
    struct Case
    {
        bool localWins;
        uint16_t rating;
        const char* skillPoints;
    };
    const Case cases[] = {{true, 1010, "$818  (+18)"}, {false, 990, "$802  (+2)"}};
    for (const Case& c : cases)
    {
        PostGameBed bed(kGameModeOnline, 2);
        bed.match.matchType = kRanked;
        bed.postHost.online.uploads.hold = true;
        bed.Remove(c.localWins ? 1 : 0, 1);
        auto* page = new PostGameFinishedScreen(bed.menu, bed.postHost);
        bed.Show(page);
        EXPECT_EQ(PostGameFinishedScreen::kUploading, page->GetState());
        EXPECT_EQ(1, bed.postHost.online.pendingClears) << "the pessimistic result is dropped";
        EXPECT_TRUE(bed.match.log.empty()) << "no check before the upload";
        const RatingRecord saved = bed.postHost.online.ratings.Get(0);
        EXPECT_EQ(RatingRecord(c.rating, 81, 1), saved);
        EXPECT_EQ(0u, bed.postHost.online.uploads.lastIndex);
        EXPECT_EQ(RatingRecord(static_cast<uint16_t>(2000 - c.rating), 81, 1),
                  bed.facade.GetPlayer(1)->GetRatingRecord().Get(0));

        bed.Frame();
        EXPECT_EQ(PostGameFinishedScreen::kUploading, page->GetState()) << "the upload still runs";
        bed.postHost.online.uploads.Finish();
        bed.Frame();
        EXPECT_EQ(PostGameFinishedScreen::kMapUnlocksShown, page->GetState());
        ASSERT_TRUE(bed.facade.HasRatings());
        EXPECT_EQ(RatingRecord(), bed.facade.GetRatingBefore());
        EXPECT_EQ(saved, bed.facade.GetRatingAfter());
        const uint32_t row = c.localWins ? 1 : 2;
        EXPECT_EQ(c.skillPoints, bed.Variable("frmPlayerResults.frmCharacter" + std::to_string(row) +
                                              ".txtSkillpoints.text"));
        EXPECT_EQ((std::vector<std::string>{"unlocks " + std::string(c.localWins ? "0" : "1")}),
                  bed.match.log);
        EXPECT_EQ(1, bed.postHost.online.uploads.starts);
    }
}

// A failed upload keeps the saved ratings and shows them; the checks go on
// after the dialog. Leaving the page mid-upload stores nothing in the match.
TEST(PostGameScreens, RankedUploadFailureAndLeavingMidUpload)
{
    PostGameBed failed(kGameModeOnline, 2);
    failed.match.matchType = kRanked;
    failed.postHost.online.uploads.fail = true;
    failed.Remove(1, 1);
    auto* page = new PostGameFinishedScreen(failed.menu, failed.postHost);
    failed.Show(page);
    failed.Frame();
    EXPECT_EQ(PostGameFinishedScreen::kRankingError, page->GetState());
    EXPECT_EQ(RatingRecord(1010, 81, 1), failed.postHost.online.ratings.Get(0));
    EXPECT_EQ(RatingRecord(1010, 81, 1), failed.facade.GetRatingAfter());
    EXPECT_TRUE(failed.match.log.empty());
    failed.Button("ButtonReleased", "btnRight");
    EXPECT_EQ(PostGameFinishedScreen::kMapUnlocksShown, page->GetState());
    EXPECT_EQ((std::vector<std::string>{"unlocks 0"}), failed.match.log);

    PostGameBed left(kGameModeOnline, 2);
    left.match.matchType = kRanked;
    left.postHost.online.uploads.hold = true;
    auto* leaving = new PostGameFinishedScreen(left.menu, left.postHost);
    left.Show(leaving);
    leaving->Leave();
    left.postHost.online.uploads.Finish();
    left.Frame();
    EXPECT_FALSE(left.facade.HasRatings());
}

// The eliminated player's page settles the ranked result; the results page
// of the same match then shows it without a second upload.
TEST(PostGameScreens, EliminatedPlayerSettlesTheRankedResultOnce)
{
    PostGameBed bed(kGameModeOnline, 3);
    bed.match.matchType = kRanked;
    bed.Remove(0, 2);
    auto* progress = new PostGameInProgressScreen(bed.menu, bed.postHost);
    bed.Show(progress);
    EXPECT_EQ(PostGameInProgressScreen::kUploading, progress->GetState());
    EXPECT_EQ(std::vector<bool>{true}, bed.postHost.holds);
    bed.Frame();
    EXPECT_EQ((std::vector<bool>{true, false}), bed.postHost.holds);
    ASSERT_TRUE(bed.facade.HasRatings());
    EXPECT_EQ(1u, bed.postHost.online.uploads.lastIndex) << "the 3-player record";
    EXPECT_EQ(RatingRecord(980, 81, 1), bed.postHost.online.ratings.Get(1)) << "last of three";
    EXPECT_EQ(RatingRecord(), bed.postHost.online.ratings.Get(0));
    EXPECT_EQ("$794  (-6)", bed.Variable("frmPlayerProgress.frmCharacter3.txtSkillpoints.text"));

    bed.Remove(2, 1);
    auto* results = new PostGameFinishedScreen(bed.menu, bed.postHost);
    bed.Show(results);
    EXPECT_EQ(PostGameFinishedScreen::kMapUnlocksShown, results->GetState());
    EXPECT_EQ(1, bed.postHost.online.uploads.starts);
    EXPECT_EQ("$794  (-6)", bed.Variable("frmPlayerResults.frmCharacter3.txtSkillpoints.text"));
}

// After an online room match each person asks for a rematch with a match
// message naming itself; the room's next match starts once every person
// still there asked, and a room whose first seat left is closed.
TEST(PostGameScreens, OnlineRematchWaitsForEveryPerson)
{
    for (const bool firstSeatLeaves : {false, true})
    {
        PostGameBed bed(kGameModeOnline, 3);
        Player* ann = bed.facade.GetPlayer(0);
        ann->SetNetworkId(11);
        Player* bob = bed.facade.AddPlayer(1, WString(u"Bob"), 1, kPlayerRemote, false, false, 1);
        bob->SetNetworkId(22);
        bed.Remove(1, 2);
        bed.Remove(2, 1);
        auto* page = new PostGameFinishedScreen(bed.menu, bed.postHost);
        bed.Show(page);
        EXPECT_EQ(1, bed.postHost.online.reopens);
        for (int frame = 0; frame < 6; ++frame)
            bed.Frame();
        ASSERT_EQ(PostGameFinishedScreen::kShowingResults, page->GetState());
        bed.Button("ButtonReleased", "btnPlayAgain");
        EXPECT_EQ(PostGameFinishedScreen::kWaitingForRematch, page->GetState());
        ASSERT_EQ(1u, bed.postHost.online.sentMessages.size());
        EXPECT_EQ(1u, bed.postHost.online.sentMessages[0].kind);
        const ByteVector& payload = bed.postHost.online.sentMessages[0].payload;
        EXPECT_EQ((std::vector<uint8_t>{11, 0, 0, 0, 0, 0, 0, 0}),
                  std::vector<uint8_t>(payload.Data(), payload.Data() + payload.Size()));
        EXPECT_TRUE(ann->IsDropped());
        bed.Frame();
        EXPECT_EQ(PostGameFinishedScreen::kWaitingForRematch, page->GetState()) << "Bob has not asked";
        if (firstSeatLeaves)
        {
            ann->MarkLeft();
            bed.Frame();
            EXPECT_EQ(PostGameFinishedScreen::kRoomClosed, page->GetState());
            bed.Button("ButtonReleased", "btnRight");
            EXPECT_EQ("leave", bed.match.log.back());
            continue;
        }
        bob->MarkDropped();
        bed.Frame();
        EXPECT_EQ("room", bed.match.log.back()) << "the computer player does not hold it up";
    }
}

// The results page of a finished match is shown and, once it shows the
// results, its Play again button is released; the page (the bed owns it).
PostGameFinishedScreen* PressPlayAgainOnTheResults(PostGameBed& bed)
{
    auto* page = new PostGameFinishedScreen(bed.menu, bed.postHost);
    bed.Show(page);
    for (int frame = 0; frame < 6; ++frame)
        bed.Frame();
    EXPECT_EQ(PostGameFinishedScreen::kShowingResults, page->GetState());
    bed.Button("ButtonReleased", "btnPlayAgain");
    return page;
}

// "Play again" after a queued match whose room is going queues anew with the
// match's room and this seat, and the match leaves for the menu; without the
// room it is closed.
TEST(PostGameScreens, PlayAgainAfterAQueuedMatchWhoseRoomIsGoingQueuesAnew)
{
    for (const bool withRoom : {true, false})
    {
        PostGameBed bed(kGameModeOnline, 2);
        bed.Remove(1, 2);
        QueueSession queue;
        bed.postHost.queue = &queue;
        bed.match.queued = true;
        bed.match.leaving = true;
        if (withRoom)
        {
            bed.match.room.Reset(new RoomSettings());
            bed.match.room->mapId = 5;
        }
        const PostGameFinishedScreen* page = PressPlayAgainOnTheResults(bed);
        if (!withRoom)
        {
            EXPECT_TRUE(queue.requeued.empty());
            EXPECT_EQ(PostGameFinishedScreen::kRoomClosed, page->GetState());
            continue;
        }
        EXPECT_EQ((std::vector<std::pair<int32_t, uint32_t>>{{5, 1}}), queue.requeued);
        EXPECT_FALSE(queue.handed);
        EXPECT_EQ("leave", bed.match.log.back());
        EXPECT_TRUE(bed.postHost.online.sentMessages.empty()) << "no rematch is asked for";
    }
}

// One machine of a finished queued match: Ann (id 11) hosts, Bob (id 22)
// plays on the other machine; Cid (id 33) may have held a seat and gone.
struct QueuedMachine
{
    QueuedMachine(bool annHere, uint32_t seats, int32_t annSlot, int32_t bobSlot, bool cidHosted)
        : bed(kGameModeOnline, seats)
    {
        Player* ann = bed.facade.AddPlayer(0, WString(u"Ann"), 0, annHere ? kPlayerLocal : kPlayerRemote,
                                           annHere, true, annSlot);
        ann->SetNetworkId(11);
        Player* bob = bed.facade.AddPlayer(1, WString(u"Bob"), 1, annHere ? kPlayerRemote : kPlayerLocal,
                                           !annHere, false, bobSlot);
        bob->SetNetworkId(22);
        bed.Remove(1, 2);
        const int32_t cidSlot = 3 - annSlot - bobSlot;
        if (seats == 3)
        {
            bed.facade.AddPlayer(2, WString(u"Cid"), 2, kPlayerRemote, false, false, cidSlot)->MarkLeft();
            bed.Remove(2, 1);
        }
        bed.match.queued = true;
        bed.match.roomHost = annHere;
        bed.match.localSlot = static_cast<uint32_t>(annHere ? annSlot : bobSlot);
        bed.postHost.queue = &queue;
        // The room as each member sees it: the host's seat is the local one,
        // the others are online seats; Cid's seat was emptied when he left,
        // and when he was the host it is still the local one.
        bed.match.room = MakeOwned<RoomSettings>();
        RoomSettings& room = *bed.match.room;
        room.queued = true;
        for (uint32_t i = 0; i < seats; ++i)
            room.slots[i].type = kSlotOpenOnline;
        room.slots[cidHosted ? cidSlot : annSlot].type = kSlotLocal;
        room.slots[annSlot].SetMember(Member(11));
        room.slots[bobSlot].SetMember(Member(22));
    }

    static RoomMember Member(uint64_t id)
    {
        RoomMember member;
        member.userId = id;
        member.ready = true;
        return member;
    }

    void PlayAgain() { PressPlayAgainOnTheResults(bed); }

    PostGameBed bed;
    QueueSession queue;
};

// "Play again" after a queued match keeps the players in their room: it goes
// back into the queue with the host in slot 0, each machine's own seat
// followed, and the match is left without leaving the room. The host
// publishes the room and all of its slots, the other machine its own seat.
TEST(PostGameScreens, PlayAgainAfterAQueuedMatchKeepsBothPlayersInTheRoomWithTheHostFirst)
{
    struct Case
    {
        const char* what;
        uint32_t seats;
        int32_t annSlot;
        int32_t bobSlot;
        // Whether Cid, gone, hosted the room before Ann.
        bool cidHosted;
        // Bob's seat and the emptied seat afterwards.
        uint32_t bobAfter;
        int32_t emptyAfter;
    };
    const Case cases[] = {
        {"the host already first", 2, 0, 1, false, 1, -1},
        {"the other player first", 2, 1, 0, false, 1, -1},
        {"the host after the creator's emptied seat", 3, 1, 2, true, 2, 1},
        {"the host last", 3, 2, 0, false, 2, 1},
        {"a new host first, the old host's seat still local", 3, 0, 2, true, 2, 1},
    };
    for (const Case& c : cases)
    {
        QueuedMachine host(true, c.seats, c.annSlot, c.bobSlot, c.cidHosted);
        QueuedMachine other(false, c.seats, c.annSlot, c.bobSlot, c.cidHosted);
        for (QueuedMachine* machine : {&host, &other})
        {
            machine->PlayAgain();
            if (::testing::Test::HasFatalFailure())
                return;
            QueueSession& queue = machine->queue;
            ASSERT_TRUE(queue.handed) << c.what;
            EXPECT_TRUE(queue.requeued.empty()) << c.what;
            const RoomSettings& room = *queue.handed;
            EXPECT_EQ(kSlotLocal, room.slots[0].type) << c.what;
            EXPECT_TRUE(room.slots[0].occupied && room.slots[0].member.userId == 11u) << c.what;
            EXPECT_EQ(kSlotOpenOnline, room.slots[c.bobAfter].type) << c.what;
            EXPECT_TRUE(room.slots[c.bobAfter].occupied && room.slots[c.bobAfter].member.userId == 22u)
                << c.what;
            if (c.emptyAfter >= 0)
            {
                EXPECT_EQ(kSlotOpenOnline, room.slots[c.emptyAfter].type) << c.what;
                EXPECT_FALSE(room.slots[c.emptyAfter].occupied) << c.what;
            }
            for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
                EXPECT_EQ(static_cast<int32_t>(i), room.slots[i].index) << c.what;
            EXPECT_EQ(c.seats, room.CountUsedSlots()) << c.what;
            EXPECT_EQ("leave", machine->bed.match.log.back()) << c.what;
            EXPECT_FALSE(machine->bed.match.leftTheRoom) << c.what;
            EXPECT_EQ(0, machine->bed.postHost.online.leaves) << c.what;
        }
        EXPECT_TRUE(host.queue.handedByHost) << c.what;
        EXPECT_EQ(0u, host.queue.handedSlot) << c.what;
        EXPECT_EQ(0u, host.bed.match.localSlot) << c.what;
        EXPECT_FALSE(other.queue.handedByHost) << c.what;
        EXPECT_EQ(c.bobAfter, other.queue.handedSlot) << c.what;
        EXPECT_EQ(c.bobAfter, other.bed.match.localSlot) << c.what;
        // Both machines hold the same room.
        for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
        {
            EXPECT_EQ(host.queue.handed->slots[i].type, other.queue.handed->slots[i].type) << c.what;
            EXPECT_EQ(host.queue.handed->slots[i].member.userId, other.queue.handed->slots[i].member.userId)
                << c.what;
        }
        // The host: the room data and the whole slot list; the other machine:
        // its one seat.
        EXPECT_EQ(1, host.bed.postHost.online.roomDataCount) << c.what;
        ASSERT_EQ(1u, host.bed.postHost.online.sentBlobs.size()) << c.what;
        EXPECT_EQ(RoomSettings::kSlotCount, host.bed.postHost.online.sentBlobs[0][0]) << c.what;
        EXPECT_EQ(0, other.bed.postHost.online.roomDataCount) << c.what;
        ASSERT_EQ(1u, other.bed.postHost.online.sentBlobs.size()) << c.what;
        EXPECT_EQ(1u, other.bed.postHost.online.sentBlobs[0][0]) << c.what;
    }
}
} // namespace
