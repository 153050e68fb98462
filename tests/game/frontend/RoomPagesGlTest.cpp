// The game room and the two post-game pages drawn by the UI kit on an
// offscreen OpenGL device, with the texts and levels of the root package the
// build made: a room with the player and a computer seated and a map chosen,
// the results of a finished two-player match and the standings seen by an
// eliminated player. The images land in the build folder.

#include "CampaignBed.h"
#include "FrontEndGlBed.h"
#include "JoinedRoom.h"

#include "Content/ResourceFile.h"
#include "Core/ByteVector.h"
#include "Drix/Content/ContentTestBed.h"
#include "FileSystem/FileSystem.h"
#include "Particles/ParticleTypes.h"
#include "game/app/input/DefaultKeyBindings.h"
#include "game/audio/AudioConfiguration.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/GameRoomScreen.h"
#include "game/frontend/MapSelectorTexts.h"
#include "game/frontend/PostGameHost.h"
#include "game/frontend/PostGameScreens.h"
#include "game/frontend/SettingsScreen.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"
#include "game/match/turns/RoomDataPublisher.h"
#include "game/progress/ProgressTables.h"
#include "game/ui/KitUiManager.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/ControlNames.h"
#include "game/ui/input/InputAction.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"
#include "platform/os/PosixAsyncFileIo.h"

#include "fakes/FakeOnlineService.h"
#include "fakes/IdleGameRoomSession.h"
#include "fakes/RecordingResourceFileListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
int s_language = 1;

int CurrentLanguage()
{
    return s_language;
}

WString Text(const KitUiManager& ui, const char* key,
             const TextReplacements& replacements = NoTextReplacements())
{
    const LanguageTextTables* tables = ui.GetTextTables();
    return tables != nullptr ? LookupText(*tables, String(key), replacements, kLanguageCurrent) : WString();
}

// Colour tests for the drawn pixels.
bool Light(const float* p)
{
    return p[0] + p[1] + p[2] > 2.0f;
}
bool Gold(const float* p)
{
    return p[0] > 0.55f && p[1] > 0.45f && p[2] < 0.5f && p[0] > p[2] + 0.3f;
}
// Small light text, thinned by its edges.
bool Bright(const float* p)
{
    return p[0] + p[1] + p[2] > 1.5f;
}
// The face of a set option: warm, darker than the gold edge.
bool Warm(const float* p)
{
    return p[0] > 0.3f && p[0] > p[2] + 0.15f;
}
// The factions' colours are the board palette's main swatches.
bool EmpireBlue(const float* p)
{
    return p[2] > 0.55f && p[2] > p[0] + 0.25f && p[1] < 0.5f;
}
bool CartelMagenta(const float* p)
{
    return p[0] > 0.6f && p[2] > 0.5f && p[1] < 0.35f;
}
// Anything brighter than the backdrop: panels' edges, texts, emblems.
bool Drawn(const float* p)
{
    return p[0] + p[1] + p[2] > 0.6f;
}

class NoLauncher final : public MatchLauncher
{
public:
    WString GetPlayerDisplayName() override { return WString(u"Ada"); }
    WString GetLocalizedText(const String&) override { return WString(); }
    bool GetSelectedTitle(int32_t&) override { return false; }
    OwnerPtr<GameContext> CreateMatch(const RoomSettings&, const PlayerOrder&, uint32_t,
                                      const GameModeRecord&, bool, uint32_t, uint32_t, uint32_t, uint32_t,
                                      uint32_t) override
    {
        return OwnerPtr<GameContext>();
    }
};

// The room's view of the application: the authored levels, the first three
// maps of a size unlocked, texts from the interface's tables.
class TextRoomHost final : public GameRoomHost
{
public:
    explicit TextRoomHost(const KitUiManager& ui) : m_ui(ui) {}

    WString GetPlayerDisplayName() override { return WString(u"Ada Lovelace"); }
    bool GetSelectedTitle(int32_t& title) override
    {
        title = 13;
        return true;
    }
    bool IsProfileSaving() override { return false; }
    void SetJoinOnHold(bool) override {}
    Vector<int32_t> ListMaps(int32_t amount) override { return ListMapsForPlayerCount(amount); }
    Vector<int32_t> ListUnlockedMaps(int32_t amount) override
    {
        Vector<int32_t> maps = ListMapsForPlayerCount(amount);
        while (maps.Size() > 3)
            maps.PopBack();
        return maps;
    }
    WString GetMapHelpText(int32_t) override { return WString(u"$"); }
    WString GetLocalizedText(const String& key, const TextReplacements& replacements) override
    {
        return Text(m_ui, key.CStr(), replacements);
    }
    float GetCountdownDuration() override { return 5.0f; }
    float GetDayNightCycleDuration() override { return 600.0f; }
    uint32_t GetRandomSeed() override { return 1; }
    MatchLauncher& GetMatchLauncher() override { return m_launcher; }
    void InstallMatch(OwnerPtr<GameContext>) override {}
    OnlineService& GetOnlineService() override { return online; }
    GameRoomSession* GetGameRoomSession() override { return session; }
    WString GetPersonaName() override { return WString(u"Ada"); }
    void ReturnToMainMenu() override {}

    FakeOnlineService online;
    // No matchmaking unless a test gives one.
    GameRoomSession* session = nullptr;

private:
    const KitUiManager& m_ui;
    NoLauncher m_launcher;
};

class TextPostGameHost final : public PostGameHost
{
public:
    explicit TextPostGameHost(const KitUiManager& ui) : m_ui(ui) {}

    GameContext* GetPlayState() override { return match; }
    void SetJoinOnHold(bool) override {}
    bool IsNotificationPending() override { return false; }
    bool IsAchievementManagerBusy() override { return false; }
    WString GetPlayerTitleText(GameContext&, const Player& player) override
    {
        return Text(m_ui, player.GetId() == 0 ? "Title_Dictator" : "Button_Expert");
    }
    void HideMatchInterface() override {}
    WString GetLocalizedText(const String& key, const TextReplacements& replacements) override
    {
        return Text(m_ui, key.CStr(), replacements);
    }
    ProgressWriter* GetProgressWriter() override { return nullptr; }
    OnlineService& GetOnlineService() override { return online; }

    GameContext* match = nullptr;
    FakeOnlineService online;

private:
    const KitUiManager& m_ui;
};

// The menu movie over the root package's texts and levels, in English.
class RoomPagesGlTest : public FrontEndGlTest
{
protected:
    RoomPagesGlTest() : FrontEndGlTest(&CurrentLanguage) { s_language = 1; }

    void SetUp() override
    {
        FrontEndGlTest::SetUp();
        if (m_device == nullptr || HasFatalFailure())
            return;
        m_roomHost.reset(new TextRoomHost(*m_ui));
        m_postHost.reset(new TextPostGameHost(*m_ui));
    }

    void Show(uint32_t pageId, const SharedPtr<MenuPage>& page)
    {
        m_menu->RegisterPage(pageId, page);
        m_menu->SwitchPage(pageId);
        m_menu->Update(0.0f);
        m_menu->Update(0.0f);
    }

    // A release of the named button, as the movie reports it.
    void Release(const char* name)
    {
        m_menu->GetButtonSignals().released.Emit(&ButtonListener::OnButton, String(name));
        m_menu->Update(0.0f);
    }

    // A click with the pointer at a stage position, one frame down and one up.
    void Click(float x, float y)
    {
        m_input.cursor = {x / 2, y / 2};
        m_input.mouseMoved = true;
        m_menu->Update(0.0f);
        m_input.pressed = {InputAction::MouseLeft};
        m_menu->Update(0.0f);
        m_input.pressed.clear();
        m_input.released = {InputAction::MouseLeft};
        m_menu->Update(0.0f);
        m_input.released.clear();
        m_menu->Update(0.0f);
    }

    // Ada (here, the Empire) against one or two computers (the Cartel, the
    // Pirates). Removed players carry their place as the match gives it: the
    // last one removed gets 1, the winner stays in the turn order.
    void MakeMatch(uint32_t players, std::vector<std::pair<uint32_t, int32_t>> removed)
    {
        m_facade.reset(new MatchFacade(&m_match, players, m_audio, m_progress));
        m_match.match = m_facade.get();
        m_facade->AddPlayer(0, WString(u"Ada Lovelace"), 1, kPlayerLocal, true, true, 0);
        const int32_t factions[] = {3, 2};
        for (uint32_t i = 1; i < players; ++i)
            m_facade->AddPlayer(
                i, WStringConcat(Text(*m_ui, "Label_CpuPlayer"), WidenString(String(i == 1 ? " 1" : " 2"))),
                factions[i - 1], kPlayerComputer, false, false, static_cast<int32_t>(i));
        for (const auto& [player, place] : removed)
        {
            m_facade->GetPlayer(player)->MarkRemoved();
            m_facade->GetPlayer(player)->SetPlace(place);
        }
        m_postHost->match = &m_match;
    }

    std::unique_ptr<TextRoomHost> m_roomHost;
    std::unique_ptr<TextPostGameHost> m_postHost;
    FakeGameContext m_match;
    NullMatchAudio m_audio;
    NullProgressReader m_progress;
    std::unique_ptr<MatchFacade> m_facade;
};

TEST_F(RoomPagesGlTest, GameRoomWithAComputerSeatedAndAMapChosen)
{
    OwnerPtr<RoomSettings> room = MakeLocalRoom(*m_roomHost);
    room->slots[0].member.character = 1;
    RoomSlot& computer = room->slots[1];
    computer.type = kSlotComputerSkilled;
    computer.occupied = true;
    computer.member.name = Text(*m_ui, "Label_CpuPlayer");
    computer.member.character = 3;
    room->mapId = 2;
    Show(kPageGameRoom,
         MakeGameRoomPage(*m_menu, *m_roomHost, static_cast<OwnerPtr<RoomSettings>&&>(room), true, 0));
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "game_room.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};

    // The seats: names where the slots' name fields stand, nothing in the
    // third seat's.
    EXPECT_GT(image.Count(180, 144, 460, 174, Light), 150u) << "the player's name";
    EXPECT_GT(image.Count(180, 252, 460, 282, Light), 150u) << "the computer's name";
    EXPECT_EQ(image.Count(180, 360, 460, 390, Light), 0u) << "an empty seat shows no name";
    EXPECT_GT(image.Count(88, 138, 172, 222, EmpireBlue), 900u) << "the player's faction";
    EXPECT_GT(image.Count(88, 246, 172, 330, CartelMagenta), 900u) << "the computer's faction";
    // The map grid: the third cell chosen, the first two offered, the fourth
    // locked.
    EXPECT_GT(image.Count(980, 194, 1078, 292, Warm), 500u) << "the chosen map";
    for (const float left : {744.0f, 862.0f, 1098.0f})
        EXPECT_EQ(image.Count(left, 194, left + 98, 292, Warm), 0u) << "a map that is not chosen at " << left;
    EXPECT_GT(image.Count(930, 573, 1220, 603, Light), 150u) << "the chosen map's name";
    // The turn time: 60 seconds set, its label beside it.
    EXPECT_GT(image.Count(236, 570, 358, 606, Warm), 150u) << "60 s is set";
    EXPECT_EQ(image.Count(376, 570, 498, 606, Warm), 0u) << "90 s is not";
    EXPECT_GT(image.Count(80, 577, 230, 601, Drawn), 60u) << "the turn time's label";
    // The info bar: Back and Start with their labels; the hidden prompts
    // between them leave the bar's background.
    EXPECT_GT(image.Count(1070, 664, 1180, 694, Drawn), 40u) << "the Start prompt's label";
    EXPECT_EQ(image.Count(240, 660, 1000, 698, Drawn), 0u) << "the hidden prompts";
}

// The host's room once its lobby is ready: the match type's two buttons on
// the title line, ranked offered beside the friendly one that is set. An
// error of the online session then says what happened.
TEST_F(RoomPagesGlTest, OnlineRoomOffersRankedAndItsErrorsSayWhatHappened)
{
    OwnerPtr<RoomSettings> room = MakeLocalRoom(*m_roomHost);
    room->slots[0].member.character = 1;
    Show(kPageGameRoom,
         MakeGameRoomPage(*m_menu, *m_roomHost, static_cast<OwnerPtr<RoomSettings>&&>(room), true, 0));
    Release("playerSlot2");
    Release("btnOnlinePlayer");
    m_menu->Update(0.0f);
    m_roomHost->online.relay.EmitRoomReady(42);
    m_menu->Update(0.0f);
    std::vector<float> rgba = Draw(*m_menu->GetMovie(), "game_room_online.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    {
        const MenuGlImage image{rgba};
        EXPECT_GT(image.Count(414, 70, 536, 102, Warm), 200u) << "friendly is set";
        EXPECT_GT(image.Count(554, 72, 676, 100, Light), 40u) << "ranked is offered, with its label";
        EXPECT_EQ(image.Count(554, 70, 676, 102, Warm), 0u) << "ranked is not set";
        EXPECT_GT(image.Count(80, 64, 400, 106, Light), 300u) << "the room's title beside them";
    }

    m_roomHost->online.relay.EmitError(8);
    m_menu->Update(0.0f);
    rgba = Draw(*m_menu->GetMovie(), "game_room_error.png");
    const MenuGlImage image{rgba};
    EXPECT_GT(image.Count(400, 180, 880, 220, Light), 200u) << "the error's text";
}

// A room handed to the queue says so in the large dialog. The matchmaking
// overlay opens at the screen's top right (its left edge at 935) over the
// dialog's right end: the text and the button stay clear of it.
TEST_F(RoomPagesGlTest, QueuedRoomsDialogStaysClearOfTheMatchmakingOverlay)
{
    IdleGameRoomSession session;
    m_roomHost->session = &session;
    OwnerPtr<RoomSettings> room = MakeLocalRoom(*m_roomHost);
    room->slots[0].member.character = 1;
    Show(kPageGameRoom,
         MakeGameRoomPage(*m_menu, *m_roomHost, static_cast<OwnerPtr<RoomSettings>&&>(room), true, 0));
    Release("playerSlot2");
    Release("btnOnlinePlayer");
    m_menu->Update(0.0f);
    m_roomHost->online.relay.EmitRoomReady(42);
    m_menu->Update(0.0f);
    Release("btnStart");
    m_menu->Update(0.0f);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "game_room_queue_joined.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};
    EXPECT_GT(image.Count(340, 176, 925, 250, Light), 400u) << "the dialog's text";
    EXPECT_GT(image.Count(700, 414, 925, 458, Light), 40u) << "its Continue button";
    EXPECT_EQ(image.Count(925, 176, 996, 470, Light), 0u) << "nothing of it where the overlay opens";
    m_roomHost->session = nullptr;
}

// A member's view of a room hosted elsewhere: the host's map shown in the
// map panel under its name, the match type and turn time as texts.
TEST_F(RoomPagesGlTest, MemberSeesTheHostsMap)
{
    Show(kPageGameRoom, MakeGameRoomPage(*m_menu, *m_roomHost, MakeJoinedRoom(2, 3), false, 1));
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "game_room_member.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};

    EXPECT_GT(image.Count(850, 220, 1090, 420, Warm), 5000u) << "the chosen map's card";
    EXPECT_GT(image.Count(850, 250, 1090, 300, Light), 100u) << "its number";
    EXPECT_GT(image.Count(860, 330, 1080, 400, Light), 150u) << "its name";
    EXPECT_GT(image.Count(740, 142, 800, 172, Gold), 20u) << "the panel's heading";
    EXPECT_EQ(image.Count(820, 142, 1200, 172, Gold), 0u) << "none of the host's grid heading";
    EXPECT_GT(image.Count(930, 573, 1220, 603, Light), 150u) << "the map's name under the panel";
}

// The movie loaded in German.
class GermanRoomPagesGlTest : public RoomPagesGlTest
{
protected:
    GermanRoomPagesGlTest() { s_language = 3; }
};

// In German, a click on the third seat opens its player-type menu beside it,
// over the map panel: four labelled choices, clearing an empty seat locked,
// and the seat's help line.
TEST_F(GermanRoomPagesGlTest, SeatMenu)
{
    OwnerPtr<RoomSettings> room = MakeLocalRoom(*m_roomHost);
    room->slots[0].member.character = 1;
    Show(kPageGameRoom,
         MakeGameRoomPage(*m_menu, *m_roomHost, static_cast<OwnerPtr<RoomSettings>&&>(room), true, 0));
    Click(380, 396);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "game_room_seat_menu_de.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};

    // The menu stands over the map panel (stage 720-1220, 346-446), its
    // choices 112 wide from 730: a person, a computer or an online player
    // may sit down; clearing a seat nobody holds is locked.
    const bool offered[] = {true, true, true, false};
    for (int choice = 0; choice < 4; ++choice)
    {
        const float left = 730.0f + 120.0f * static_cast<float>(choice);
        EXPECT_GT(image.Count(left + 8, 380, left + 104, 406, Drawn), 40u)
            << "the label of choice " << choice;
        EXPECT_EQ(image.Count(left + 8, 380, left + 104, 406, Bright) > 0, offered[choice])
            << "choice " << choice;
    }
    EXPECT_GT(image.Count(60, 632, 1220, 660, Drawn), 80u) << "the help line";
}

TEST_F(RoomPagesGlTest, ResultsOfAFinishedTwoPlayerMatch)
{
    MakeMatch(2, {{1, 1}});
    Show(kPageGameRoom, SharedPtr<MenuPage>(new PostGameFinishedScreen(*m_menu, *m_postHost)));
    for (int frame = 0; frame < 8; ++frame)
        m_menu->Update(0.0f);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "post_game_finished.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};

    // Rows by place: the winner (Ada, the Empire) first, then the computer
    // (the Cartel); the two rows a two-player match does not use are gone.
    EXPECT_GT(image.Count(212, 142, 268, 198, EmpireBlue), 450u) << "the winner's faction";
    EXPECT_GT(image.Count(212, 238, 268, 294, CartelMagenta), 450u) << "the runner-up's faction";
    EXPECT_GT(image.Count(286, 154, 466, 186, Gold), 60u) << "the winner's place";
    EXPECT_GT(image.Count(286, 250, 466, 282, Gold), 10u) << "the runner-up's place";
    for (const float top : {142.0f, 238.0f})
        EXPECT_GT(image.Count(480, top, 860, top + 30, Light), 150u) << "a player's name at " << top;
    EXPECT_EQ(image.Count(200, 322, 1080, 500, Drawn), 0u) << "the unused rows";
    // Both buttons labelled.
    for (const float left : {200.0f, 660.0f})
        EXPECT_GT(image.Count(left + 60, 544, left + 360, 572, Light), 150u) << "the button at " << left;
}

// A ranked two-player win between newcomers: the player's row shows the new
// shown rating and its gain once the upload is done.
TEST_F(RoomPagesGlTest, RankedWinShowsTheNewRating)
{
    MakeMatch(2, {{1, 1}});
    m_match.gameMode = 1;
    m_match.matchType = 1;
    Show(kPageGameRoom, SharedPtr<MenuPage>(new PostGameFinishedScreen(*m_menu, *m_postHost)));
    for (int frame = 0; frame < 8; ++frame)
        m_menu->Update(0.0f);
    EXPECT_EQ(RatingRecord(1010, 81, 1), m_postHost->online.ratings.Get(0));
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "post_game_ranked.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};
    EXPECT_GT(image.Count(900, 150, 1060, 190, Light), 60u) << "the winner's skill points";
    EXPECT_EQ(image.Count(900, 246, 1060, 286, Light), 0u) << "none for the computer";
}

TEST_F(RoomPagesGlTest, StandingsOfAnEliminatedPlayer)
{
    MakeMatch(3, {{0, 2}});
    Show(kPageGameRoom, SharedPtr<MenuPage>(new PostGameInProgressScreen(*m_menu, *m_postHost)));
    for (int frame = 0; frame < 4; ++frame)
        m_menu->Update(0.0f);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "post_game_in_progress.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};

    // The two computers still playing first, the player third; no fourth row
    // in a three-player match.
    EXPECT_GT(image.Count(212, 142, 268, 198, CartelMagenta), 450u) << "the first computer";
    EXPECT_GT(image.Count(212, 334, 268, 390, EmpireBlue), 450u) << "the eliminated player";
    for (const float top : {154.0f, 250.0f, 346.0f})
        EXPECT_GT(image.Count(286, top, 466, top + 32, Gold), 10u) << "the place at " << top;
    EXPECT_EQ(image.Count(200, 418, 1080, 500, Drawn), 0u) << "the unused row";
    for (const float left : {200.0f, 660.0f})
        EXPECT_GT(image.Count(left + 60, 544, left + 360, 572, Light), 150u) << "the button at " << left;
}
} // namespace

namespace
{
// Set or medal colours: clearly more of one channel than another.
bool Coloured(const float* p)
{
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 0.25f;
}

// The help, title and trophy pages over the root package's texts, with the
// host looking texts up in them.
class HelpPagesGlTest : public RoomPagesGlTest
{
protected:
    void Open(uint32_t page)
    {
        m_host.profile = &m_profile;
        m_host.localize = [this](const String& key, const TextReplacements& replacements)
        { return Text(*m_ui, key.CStr(), replacements); };
        m_menu->SwitchPage(page);
        m_menu->Update(0.0f);
        m_menu->Update(0.0f);
    }

    FakeProfile m_profile;
};

class GermanHelpPagesGlTest : public HelpPagesGlTest
{
protected:
    GermanHelpPagesGlTest()
    {
        s_language = 3;
        m_host.language = 3;
    }
};
} // namespace

// Three titles unlocked, the Dictator chosen: its button alone is set, the
// locked ones are dark, and the help line describes it with its scoreboard
// place filled in.
TEST_F(HelpPagesGlTest, TitlesWithOneChosen)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    for (int32_t title : {0, 3, 13})
        m_profile.progress.UnlockTitle(title);
    m_profile.progress.SelectTitle(13);
    Open(5);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "title_progress.png");
    const MenuGlImage image{rgba};
    // Title i: stage (92 + 222 column, 136 + 92 row), 208 x 64, five a row.
    const auto box = [](int32_t title) { return std::pair(92 + 222 * (title % 5), 136 + 92 * (title / 5)); };
    const auto [dx, dy] = box(13);
    EXPECT_GT(image.Count(dx + 8, dy + 8, dx + 200, dy + 56, Warm), 300u) << "the chosen title";
    for (int32_t title : {0, 1, 3, 24})
    {
        const auto [x, y] = box(title);
        EXPECT_EQ(image.Count(x + 8, y + 8, x + 200, y + 56, Warm), 0u) << "title " << title;
        EXPECT_GT(image.Count(x + 20, y + 20, x + 188, y + 44, Drawn), 20u) << "the name of title " << title;
    }
    const WString help = Text(*m_ui, "Desc_Dictator", TitleDescriptionReplacements(13));
    EXPECT_EQ(std::u16string(help.CStr(), help.Size()).find(u"[pos]"), std::u16string::npos);
    EXPECT_GT(image.Count(60, 630, 1220, 700, Drawn), 80u) << "the help line";
}

// In German: two trophies unlocked show their medals, the others the lock;
// every button carries its title, the snow trophy's in German.
TEST_F(GermanHelpPagesGlTest, TrophiesWithTwoUnlocked)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    m_profile.achievements = {3, 12};
    Open(6);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "trophy_progress_de.png");
    const MenuGlImage image{rgba};
    for (int32_t id = 0; id < 13; ++id)
    {
        const int32_t x = 86 + 282 * (id % 4), y = 124 + 120 * (id / 4);
        const bool unlocked = id == 3 || id == 12;
        EXPECT_EQ(image.Count(x + 12, y + 22, x + 56, y + 66, Coloured) > 100, unlocked) << "icon " << id;
        EXPECT_GT(image.Count(x + 80, y + 12, x + 256, y + 72, Drawn), 40u) << "title " << id;
    }
    UiMovieValue title;
    ASSERT_TRUE(m_menu->GetMovie()->GetVariable("btnAchievement12.txt.text", title));
    EXPECT_EQ(title.GetWideString(), WString(u"$Spaziergang im Wintermärchen"));
    EXPECT_GT(image.Count(60, 630, 1220, 700, Drawn), 80u) << "the first trophy's description";
}

// The top level shows the two groups; the tile actions show the harvester's
// picture and text beside the seven topics, the harvester's set.
TEST_F(HelpPagesGlTest, HowToPlayTopLevelAndTileActions)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    Open(8);
    const std::vector<float> top = Draw(*m_menu->GetMovie(), "how_to_play.png");
    const MenuGlImage topImage{top};
    EXPECT_GT(topImage.Count(300, 280, 600, 310, Light), 150u) << "general information";
    EXPECT_GT(topImage.Count(680, 280, 980, 310, Light), 150u) << "tile actions";
    EXPECT_EQ(topImage.Count(440, 440, 1160, 580, Light), 0u) << "no topic text yet";

    Click(830, 295);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "how_to_play_tile_actions.png");
    const MenuGlImage image{rgba};
    EXPECT_GT(image.Count(80, 124, 380, 176, Warm), 300u) << "the harvester topic is set";
    for (int32_t row = 1; row < 7; ++row)
    {
        const int32_t y = 124 + 62 * row;
        EXPECT_EQ(image.Count(88, y + 8, 372, y + 44, Warm), 0u) << "topic " << row;
        EXPECT_GT(image.Count(88, y + 14, 372, y + 38, Light), 40u) << "topic " << row << "'s name";
    }
    EXPECT_GT(image.Count(730, 144, 850, 264, Coloured), 600u) << "the picture";
    EXPECT_GT(image.Count(440, 360, 1160, 420, Light), 0u) << "the text's second line";
    EXPECT_GT(image.Count(440, 320, 1160, 580, Light), 300u) << "the topic's text";
}

// The settings page: four volumes on the left, the resolution and options on
// the right, every value filled in; without multisampling the anti-aliasing
// row is gone.
TEST_F(HelpPagesGlTest, SettingsWithoutAntiAliasing)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    FakeSettingsHost settings;
    settings.volumes[2] = 0.3f;
    settings.antialiasing = false;
    m_host.settingsHost = &settings;
    m_menu->RegisterPage(9, SharedPtr<MenuPage>(new SettingsScreen(*m_menu, m_host, settings)));
    Open(9);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "settings.png");
    const MenuGlImage image{rgba};
    for (int32_t row = 0; row < 4; ++row)
    {
        const int32_t y = 170 + 54 * row;
        EXPECT_GT(image.Count(94, y + 6, 330, y + 30, Light), 40u) << "volume label " << row;
        EXPECT_GT(image.Count(390, y + 6, 540, y + 30, Gold), 20u) << "volume value " << row;
    }
    for (int32_t row = 0; row < 7; ++row)
    {
        const int32_t y = 170 + 58 * row;
        EXPECT_EQ(image.Count(960, y + 6, 1110, y + 30, Gold) > 20, row != 2) << "option value " << row;
    }
    EXPECT_GT(image.Count(60, 630, 1220, 700, Drawn), 40u) << "the prompts";
}

namespace
{
bool Grey(const float* p)
{
    return p[0] > 0.4f && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 0.12f;
}
bool PirateBlue(const float* p)
{
    return p[2] > 0.55f && p[2] > p[0] + 0.25f;
}

// The campaign pages over the root package, with the player's progress sized
// by its campaign.
class CampaignPagesGlTest : public HelpPagesGlTest
{
protected:
    void SetUp() override
    {
        HelpPagesGlTest::SetUp();
        m_profile.progress = PlayerProgress(ProgressTables::FromLoadedTables());
        m_host.roomHost = &m_campaignRoom;
        SetLastStartedCampaignLevel(-1);
        if (m_menu)
            m_menu->RegisterPage(kPageCampaign,
                                 SharedPtr<MenuPage>(new CampaignScreen(*m_menu, m_host, m_campaignRoom)));
    }
    void TearDown() override
    {
        SetLastStartedCampaignLevel(-1);
        HelpPagesGlTest::TearDown();
    }

    void MakeStoryMatch(uint32_t level, uint32_t story)
    {
        m_storyMatch.Make(level, story, m_profile.progress);
        m_host.match = &m_storyMatch;
    }

    CampaignRoomHost m_campaignRoom;
    StoryMatch m_storyMatch;
};

// The road's six maps on the winding road; the tooltip box under map k.
constexpr std::pair<float, float> kRoad[6] = {{190, 470}, {370, 300}, {560, 450},
                                              {750, 280}, {930, 440}, {1090, 270}};
} // namespace

// Eleven points open the first four Freemen levels: the road is gold up to
// the fourth map, the four open maps show their points and the two locked
// ones a padlock; the total stands top right.
TEST_F(CampaignPagesGlTest, CampaignMapWithFourLevelsOpen)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    m_profile.progress.UnlockTitle(21);
    m_profile.progress.SetEmoPointsRewarded(0, 6);
    m_profile.progress.SetEmoPointsRewarded(1, 5);
    Open(kPageCampaign);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "campaign.png");
    const MenuGlImage image{rgba};
    for (int segment = 0; segment < 5; ++segment)
    {
        const float x = (kRoad[segment].first + kRoad[segment + 1].first) / 2;
        const float y = (kRoad[segment].second + kRoad[segment + 1].second) / 2;
        EXPECT_EQ(image.Count(x - 24, y - 24, x + 24, y + 24, Gold) > 10, segment < 3) << "road " << segment;
    }
    for (int map = 0; map < 6; ++map)
    {
        const auto [x, y] = kRoad[map];
        EXPECT_GT(image.Count(x - 70, y - 20, x + 70, y + 20, Light), 30u) << "the name of map " << map;
        EXPECT_EQ(image.Count(x - 60, y + 36, x - 44, y + 62, Grey) > 8, map >= 4)
            << "the padlock of map " << map;
        EXPECT_GT(image.Count(x - 40, y + 36, x + 70, y + 62, Gold), 10u) << "the points of map " << map;
    }
    EXPECT_GT(image.Count(1124, 122, 1194, 156, Gold), 20u) << "the total";
    EXPECT_GT(image.Count(80, 566, 280, 610, Drawn), 50u) << "previous (unavailable)";
    EXPECT_GT(image.Count(1000, 566, 1200, 610, Light), 50u) << "next";
}

// The tutorial offer over the map of a new player.
TEST_F(CampaignPagesGlTest, TutorialOfferOverTheMap)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    Open(kPageCampaign);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "campaign_tutorial_offer.png");
    const MenuGlImage image{rgba};
    EXPECT_GT(image.Count(340, 180, 940, 380, Light), 200u) << "the question";
}

// Before a Pirates level: its blue picture, the level's name and the story.
TEST_F(CampaignPagesGlTest, StoryIntroductionOfAPiratesLevel)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    MakeStoryMatch(8, 1);
    Open(15);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "campaign_story_intro.png");
    const MenuGlImage image{rgba};
    EXPECT_GT(image.Count(210, 200, 350, 340, PirateBlue), 1000u) << "the emblem";
    EXPECT_GT(image.Count(430, 134, 1110, 174, Gold), 100u) << "the level's name";
    EXPECT_GT(image.Count(430, 200, 1110, 300, Light), 400u) << "the story";
    EXPECT_GT(image.Count(880, 508, 1110, 558, Light), 60u) << "continue";
    EXPECT_EQ(image.Count(430, 338, 1080, 372, Gold), 0u) << "no results";
}

// After a defeat the results alone: the points before, now and the total.
TEST_F(CampaignPagesGlTest, StoryResultsAfterADefeat)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    m_profile.progress.SetEmoPointsRewarded(0, 6);
    MakeStoryMatch(3, 2);
    m_storyMatch.facade->GetPlayer(0)->MarkRemoved();
    Open(15);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "campaign_story_results.png");
    const MenuGlImage image{rgba};
    for (const float y : {210.0f, 274.0f, 338.0f})
    {
        EXPECT_GT(image.Count(430, y, 810, y + 34, Light), 30u) << "the label at " << y;
        EXPECT_GT(image.Count(820, y, 1080, y + 34, Gold), 15u) << "the value at " << y;
    }
    EXPECT_EQ(image.Count(430, 400, 1110, 480, Light), 0u) << "no story text";
    EXPECT_EQ(image.Count(40, 630, 1240, 700, Light), 0u) << "no prompts or help";
}

// Every key cap the info bar shows on a page: the key it names, pressed,
// does what a click on the prompt does, and a click on the prompt's word is a
// click on the prompt. Escape is the page's back action (asked for by the
// page itself); the other keys release the prompt's button as a click does.
class InfoBarPromptsGlTest : public HelpPagesGlTest
{
protected:
    struct Effect
    {
        uint32_t page;
        bool dialog;
        std::vector<std::string> released;
    };

    class ReleaseLog final : public ButtonListener
    {
    public:
        void OnButton(const String& name) override { names.push_back(name.CStr()); }
        std::vector<std::string> names;
    };

    // The page as its test opens it, with nothing of an earlier try left.
    void Enter(uint32_t page)
    {
        m_menu->SwitchPage(kPageEmptyUnderPopups);
        m_menu->Update(0.0f);
        if (page == kPageGameRoom)
        {
            // A room that can start: the Start prompt shows.
            OwnerPtr<RoomSettings> room = MakeLocalRoom(*m_roomHost);
            room->slots[0].member.character = 1;
            room->slots[1].type = kSlotComputerSkilled;
            room->slots[1].occupied = true;
            room->slots[1].member.character = 3;
            m_menu->RegisterPage(
                kPageGameRoom,
                MakeGameRoomPage(*m_menu, *m_roomHost, static_cast<OwnerPtr<RoomSettings>&&>(room), true, 0));
        }
        Open(page);
    }

    bool Shown(const std::string& path) const
    {
        UiMovieValue value;
        return m_menu->GetMovie()->GetVariable(path.c_str(), value) && value.GetBool();
    }

    std::string Text(const std::string& path) const
    {
        UiMovieValue value;
        if (!m_menu->GetMovie()->GetVariable(path.c_str(), value))
            return std::string();
        // The kit answers texts as wide strings.
        return value.GetType() == UiMovieValueType::WideString ? NarrowString(value.GetWideString()).CStr()
                                                               : value.GetString().CStr();
    }

    // The actions the default bindings give the key a cap names; empty for a
    // key nothing binds, or a cap the table does not know.
    static std::set<uint32_t> ActionsOfCap(const std::string& cap)
    {
        static const std::map<std::string, const char*> kControls = {{"$Esc", "keyboard_esc"},
                                                                     {"$Enter", "keyboard_enter"},
                                                                     {"$Space", "keyboard_spacebar"},
                                                                     {"$F1", "keyboard_f1"},
                                                                     {"$Tab", "keyboard_tab"}};
        std::set<uint32_t> actions;
        const auto found = kControls.find(cap);
        if (found == kControls.end())
            return actions;
        const int32_t key = GetButtonCode(MakeStringId(found->second));
        for (const DefaultKeyBinding& binding : GetDefaultKeyBindings())
            if (binding.controlCount == 1 && binding.controls[0].kind == DeviceKind::Keyboard &&
                static_cast<int32_t>(binding.controls[0].control) == key)
                actions.insert(binding.action);
        return actions;
    }

    Effect Observe(const std::function<void()>& act)
    {
        const SharedPtr<ReleaseLog> log(new ReleaseLog);
        m_menu->GetButtonSignals().released.Connect(log);
        act();
        m_menu->GetButtonSignals().released.Disconnect(log);
        return {m_menu->GetCurrentPage(), Shown("frmLargeCustomDialog._visible"), log->names};
    }
};

TEST_F(InfoBarPromptsGlTest, EveryCapsKeyActsAsAClickOnItsPromptsWord)
{
    if (m_device == nullptr)
        GTEST_SKIP() << "no offscreen OpenGL";
    FakeSettingsHost settings;
    m_host.settingsHost = &settings;
    constexpr uint32_t kMyProgress = 4, kTitles = 5, kTrophies = 6, kHowToPlay = 8, kSettings = 9;
    m_menu->RegisterPage(kSettings, SharedPtr<MenuPage>(new SettingsScreen(*m_menu, m_host, settings)));
    const uint32_t pages[] = {kMyProgress, kTitles,      kTrophies,         kHowToPlay,
                              kSettings,   kPageCredits, kPageTutorialMenu, kPageGameRoom};
    int checked = 0;
    for (uint32_t page : pages)
        for (uint32_t prompt = 0; prompt < 5; ++prompt)
        {
            Enter(page);
            const std::string clip = std::string("frmInfoBar.btn") + GetInfoBarButtonName(prompt);
            if (!Shown(clip + "._visible"))
                continue;
            SCOPED_TRACE(testing::Message() << "page " << page << ", " << clip);
            ++checked;
            const std::string cap = Text(clip + ".txtKey.text");
            // The word's middle, in stage units: the bar stands at 624 and
            // the prompt 40 below its top.
            UiMovieValue x, wordX;
            ASSERT_TRUE(m_menu->GetMovie()->GetVariable((clip + "._x").c_str(), x));
            ASSERT_TRUE(m_menu->GetMovie()->GetVariable((clip + ".txt._x").c_str(), wordX));
            const float wordMiddle = static_cast<float>(x.GetNumber() + wordX.GetNumber()) + 40.0f;
            const Effect clicked = Observe([&] { Click(wordMiddle, 624.0f + 40.0f + 15.0f); });
            EXPECT_NE(std::find(clicked.released.begin(), clicked.released.end(),
                                "btn" + std::string(GetInfoBarButtonName(prompt))),
                      clicked.released.end())
                << "a click on the word is a click on the prompt";
            if (cap.empty())
                continue; // a prompt without a key
            const std::set<uint32_t> actions = ActionsOfCap(cap);
            ASSERT_FALSE(actions.empty()) << "the cap " << cap << " names a key nothing binds";
            Enter(page);
            const Effect keyed = Observe(
                [&]
                {
                    m_input.pressed = actions;
                    m_menu->Update(0.0f);
                    m_input.pressed.clear();
                    m_menu->Update(0.0f);
                });
            EXPECT_EQ(keyed.page, clicked.page) << cap;
            EXPECT_EQ(keyed.dialog, clicked.dialog) << cap;
            if (prompt != 0)
                EXPECT_EQ(keyed.released, clicked.released) << cap;
            else
                EXPECT_TRUE(keyed.page != page || keyed.dialog) << "Escape goes back";
        }
    EXPECT_GE(checked, 10) << "back on eight pages, Space on the settings, F1 in the room";
}
