/*
 * Runs the campaign map page. On entry it sums the player's emo points and finds the furthest open
 * level. It then draws one campaign's six map buttons as locked or unlocked, with their point
 * texts, and connects the menu's button signals. Update waits for any profile save in progress
 * before offering the tutorial, and after that it handles the Back action. Button releases move
 * between campaigns, answer the tutorial dialog, or start a level: MakeCampaignRoom fills the room
 * from the level record, the room host's match launcher builds the match, and the room host
 * installs it. The last started level sits in a file-level variable, so the page reopens on that
 * level's campaign.
 */
#include "game/frontend/CampaignScreen.h"

#include <cstdio>

#include "Core/Format.h"
#include "Core/WString.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/PageButtons.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/match/turns/RoomSettings.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
// Menu sound indices passed to SetSwitchSound and PlayMenuSound.
constexpr uint32_t kSoundBack = 0;
constexpr uint32_t kSoundForward = 1;
constexpr uint32_t kSoundCannot = 9;
constexpr uint32_t kSoundSelect = 10;
// A player who has unlocked this title is not offered the tutorial, even with zero emo points.
constexpr int32_t kTitleRecruit = 21;
// 4 campaigns of 6 levels gives 24 levels. This is the highest map button number
// ParseMapButtonNumber accepts and the cap on Enter's furthest level.
constexpr uint32_t kCampaignLevels = CampaignScreen::kCampaignCount * CampaignScreen::kLevelsPerCampaign;

// Outlives each visit to the page, so Enter can reopen on the campaign started last. Only the
// setter below writes it.
int32_t s_lastStartedLevel = -1;

// Each campaign's word in the movie's frame names, and the last of the
// highlight clips over its map.
struct CampaignLook
{
    const char* word;
    uint32_t lastHighlight;
};
// ShowCampaign hides highlight clips from the campaign's first level up to lastHighlight. For
// campaign 1 that is hlt6 through hlt13.
constexpr CampaignLook kCampaigns[CampaignScreen::kCampaignCount] = {
    {"freemen", 7}, {"pirates", 13}, {"cartel", 19}, {"empire", 24}};

// Level 13 gives 13 / 6 = 2. Level 30 gives 5, which is clamped to the last campaign, 3.
uint32_t CampaignOfLevel(uint32_t level)
{
    const uint32_t campaign = level / CampaignScreen::kLevelsPerCampaign;
    return campaign < CampaignScreen::kCampaignCount ? campaign : CampaignScreen::kCampaignCount - 1;
}

// UINT32_MAX marks a level with no record. TotalEmoPoints never exceeds INT32_MAX, so such a level
// never reads as unlocked.
uint32_t EmoPointsRequired(uint32_t level)
{
    const Vector<CampaignMap*>& campaign = GetCampaignInfo();
    if (level >= campaign.Size() || campaign[level] == nullptr)
        return UINT32_MAX;
    return static_cast<uint32_t>(campaign[level]->GetEmoPointsRequired());
}

// Number 3 with ".txt.text" gives "_root.maps.map3.tooltip.txt.text".
String MapPath(uint32_t number, const char* field)
{
    Format path("_root.maps.map{0}.tooltip{1}");
    path << number << field;
    return String(path.CStr());
}

// Turns a computer seat's difficulty (0-2) or the person's seat (3) into
// the room's slot type.
int32_t SlotTypeOfSeatKind(uint32_t kind)
{
    // Kinds 0 to 2 are computer difficulties. Any other kind becomes a local slot.
    switch (kind)
    {
    case 0:
        return kSlotComputerBeginner;
    case 1:
        return kSlotComputerSkilled;
    case 2:
        return kSlotComputerExpert;
    default:
        return kSlotLocal;
    }
}
} // namespace

int32_t GetLastStartedCampaignLevel()
{
    return s_lastStartedLevel;
}

void SetLastStartedCampaignLevel(int32_t level)
{
    s_lastStartedLevel = level;
}

// The loop stops at the first level the points cannot pay for, so a later level with a lower
// requirement is not counted. With requirements 0, 10, 50, 5 and 20 points, the result is 1.
uint32_t FindLastUnlockedCampaignLevel(uint32_t totalEmoPoints)
{
    const Vector<CampaignMap*>& campaign = GetCampaignInfo();
    uint32_t last = 0;
    for (uint32_t level = 0; level < campaign.Size(); ++level)
    {
        if (totalEmoPoints < EmoPointsRequired(level))
            break;
        last = level;
    }
    return last;
}

// The bands follow the six-level campaigns. Level 7 gives 2 and level 20 gives 0.
int32_t CampaignTurnTimeLimit(uint32_t level)
{
    if (level < 6)
        return static_cast<int32_t>(kTurnTimeUnlimited);
    if (level < 12)
        return 2;
    if (level < 18)
        return 1;
    return 0;
}

// A length of 4 or 5 allows one or two digits. "map07" gives 7, while "map0", "map25" and "mapx"
// give 0.
uint32_t ParseMapButtonNumber(const String& name)
{
    const char* text = name.CStr();
    if (name.Size() < 4 || name.Size() > 5 || text[0] != 'm' || text[1] != 'a' || text[2] != 'p')
        return 0;
    uint32_t number = 0;
    for (size_t i = 3; i < name.Size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        number = number * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    return number >= 1 && number <= kCampaignLevels ? number : 0;
}

// The room is reset to defaults before it is filled. localSlot stays 0 when no seat is the
// person's, and the last person seat wins if there are several. The seat count is checked against
// the room's slot count before any slot is written.
bool MakeCampaignRoom(const CampaignMap& record, uint32_t level, GameRoomHost& host, RoomSettings& room,
                      PlayerOrder& order, uint32_t& localSlot, GameModeRecord& mode)
{
    const LevelMapProperties* map = record.GetLevel();
    if (map == nullptr || map->GetNumPlayers() < 1 ||
        map->GetNumPlayers() > static_cast<int32_t>(RoomSettings::kSlotCount))
        return false;
    const uint32_t seats = static_cast<uint32_t>(map->GetNumPlayers());
    room = RoomSettings();
    room.mapId = map->GetIndex();
    room.gameType = 0;
    room.turnTimeLimit = CampaignTurnTimeLimit(level);
    localSlot = 0;
    // The computer players' name is fetched once and copied into each seat.
    const WString cpuName = host.GetLocalizedText(String("Label_CpuPlayer"), NoTextReplacements());
    for (uint32_t seat = 0; seat < seats; ++seat)
    {
        const uint32_t kind = record.GetFactionPlayerType(seat);
        const int32_t character = FactionToCharacter(static_cast<int32_t>(record.GetFactionAssignment(seat)));
        WString name = cpuName;
        int32_t title = RoomMember::kNoTitle;
        // The person's seat takes the host's selected title when there is one, and the player's
        // display name.
        if (kind == CampaignMap::kPersonSeat)
        {
            if (!host.GetSelectedTitle(title))
                title = RoomMember::kNoTitle;
            name = host.GetPlayerDisplayName();
            localSlot = seat;
        }
        room.slots[seat] = MakeLocalRoomSlot(seat, character, name, title);
        // The type is set after MakeLocalRoomSlot, replacing whatever that helper put there.
        room.slots[seat].type = SlotTypeOfSeatKind(kind);
    }
    // The players take their turns in seat order.
    order = PlayerOrder::Identity(seats);
    mode.gameMode = kGameModeCampaign;
    mode.visualTheme = record.GetVisualTheme();
    mode.dayNightCycleOffset = record.GetDayNightCycleOffset();
    return true;
}

// Naming the arrow buttons lets ShowCampaign's Send calls reach them in the movie.
CampaignScreen::CampaignScreen(KitMenuManager& menu, FrontEndHost& host, GameRoomHost& room)
    : m_menu(menu), m_host(host), m_room(room)
{
    m_previous.SetName(String("_root.btnPrevious"));
    m_next.SetName(String("_root.btnNext"));
}

PlayerProgress* CampaignScreen::GetProgress()
{
    ProfileManager* profile = m_host.GetProfile();
    return profile != nullptr ? profile->GetProgress() : nullptr;
}

// Without a profile the total is 0. A negative sum is also clamped to 0.
uint32_t CampaignScreen::TotalEmoPoints()
{
    const PlayerProgress* progress = GetProgress();
    const int32_t total = progress != nullptr ? SumLevelPoints(*progress) : 0;
    return total > 0 ? static_cast<uint32_t>(total) : 0;
}

// The furthest level must be known before ShowCampaign, which picks the map frame from it. The
// tutorial offer is postponed while the profile is saving.
void CampaignScreen::Enter()
{
    std::fprintf(stderr, "menu: campaign page\n");
    UiMovie* movie = m_menu.GetMovie();
    const uint32_t total = TotalEmoPoints();
    if (movie != nullptr)
    {
        EnterScreenFrame(*movie, String("Campaign"));
        SetInfoBarLayout(*movie, false);
    }
    // This keeps the furthest level a valid index, 0 to 23, for the frame step.
    m_furthestLevel = FindLastUnlockedCampaignLevel(total);
    if (m_furthestLevel >= kCampaignLevels)
        m_furthestLevel = kCampaignLevels - 1;
    if (movie != nullptr)
    {
        Format points("${0}");
        points << total;
        movie->SetVariable("_root.maps.currentEmoPoints.text", UiMovieValue(points.CStr()));
        ShowBackPromptOnly(*movie, true);
    }
    // Joining stays on hold until the save ends; Update releases it.
    m_waiting = m_host.GetProfile() != nullptr && m_host.GetProfile()->IsSaving();
    m_host.SetJoinOnHold(m_waiting);
    if (movie != nullptr)
        SetHelpLine(*movie, "$");
    // The page reopens on the campaign of the last started level, or else on the campaign of the
    // furthest open level.
    const int32_t last = GetLastStartedCampaignLevel();
    const uint32_t shown = last >= 0 ? static_cast<uint32_t>(last) : m_furthestLevel;
    ShowCampaign(CampaignOfLevel(shown));
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &CampaignScreen::OnRolledOver,
                        &CampaignScreen::OnRolledOut, &CampaignScreen::OnReleased);
    if (!m_waiting)
        OfferTutorial();
}

void CampaignScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

// While a save runs, Update only polls. The frame that sees the save end releases the join hold
// and offers the tutorial, skipping input for that frame. While the dialog is up, the Back action
// is ignored.
void CampaignScreen::Update()
{
    if (m_waiting)
    {
        const ProfileManager* profile = m_host.GetProfile();
        if (profile != nullptr && profile->IsSaving())
            return;
        m_host.SetJoinOnHold(false);
        m_waiting = false;
        OfferTutorial();
        return;
    }
    if (m_offering)
        return;
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        Back();
}

void CampaignScreen::Back()
{
    m_menu.SetSwitchSound(kSoundBack);
    m_menu.SwitchPage(kPageMainMenu);
}

// m_campaign is set even without a movie, so the arrow buttons' bounds checks stay right.
void CampaignScreen::ShowCampaign(uint32_t campaign)
{
    m_campaign = campaign;
    UiMovie* movie = m_menu.GetMovie();
    if (movie == nullptr)
        return;
    m_previous.SetAvailable(campaign > 0);
    m_next.SetAvailable(campaign + 1 < kCampaignCount);
    m_previous.Send(*movie);
    m_next.Send(*movie);

    const uint32_t first = campaign * kLevelsPerCampaign;
    // The frame step is the number of this campaign's levels up to the furthest, from 1 to 6. For
    // campaign 1 (first level 6): a furthest level of 8 gives "pirates3", 2 gives "pirates1", and
    // 20 gives 15, which is capped to "pirates6".
    uint32_t step = m_furthestLevel < first ? 1 : m_furthestLevel - first + 1;
    if (step > kLevelsPerCampaign)
        step = kLevelsPerCampaign;
    Format frame("{0}{1}");
    frame << kCampaigns[campaign].word << step;
    movie->Invoke("maps.gotoAndStop", UiMovieValue(frame.CStr()));
    for (uint32_t k = first; k <= kCampaigns[campaign].lastHighlight; ++k)
    {
        Format path("maps.hlt{0}._visible");
        path << k;
        movie->SetVariable(path.CStr(), UiMovieValue(false), UiSetType::Normal);
    }

    const uint32_t total = TotalEmoPoints();
    const PlayerProgress* progress = GetProgress();
    // Each button is locked or unlocked by comparing the total with its own requirement. Unlocked
    // shows the level's rewarded points over the maximum; locked shows the requirement. Buttons
    // are numbered from 1, hence level + 1.
    for (uint32_t level = first; level < first + kLevelsPerCampaign; ++level)
    {
        const uint32_t required = EmoPointsRequired(level);
        const bool unlocked = total >= required;
        movie->Invoke(MapPath(level + 1, ".gotoAndStop").CStr(),
                      UiMovieValue(unlocked ? "Unlocked" : "Locked"));
        Format text(unlocked ? "${0}/{1}" : "${0}");
        if (unlocked)
            text << (progress != nullptr ? progress->GetEmoPointsRewarded(level) : 0u) << GetMaxLevelPoints();
        else
            text << required;
        movie->SetVariable(MapPath(level + 1, ".txt.text").CStr(), UiMovieValue(text.CStr()));
    }
}

// The offer stands only when the total is zero and the recruit title is locked. m_offering then
// routes releases to the dialog and blocks the Back action.
void CampaignScreen::OfferTutorial()
{
    const PlayerProgress* progress = GetProgress();
    const bool recruit = progress != nullptr && progress->IsTitleUnlocked(kTitleRecruit);
    m_offering = TotalEmoPoints() == 0 && !recruit;
    UiMovie* movie = m_menu.GetMovie();
    if (m_offering && movie != nullptr)
        ShowLargeCustomDialog(*movie, WString(u"Label_PlayTutorialFirst"), true, true, false,
                              WString(u"Label_No"), WString(u"Label_Yes"));
}

// Shows the help line for the back and arrow buttons. Other buttons keep the current line.
void CampaignScreen::OnRolledOver(const String& buttonName)
{
    UiMovie* movie = m_menu.GetMovie();
    if (movie == nullptr)
        return;
    if (buttonName == "btnCircle")
        SetHelpLine(*movie, "Desc_Back");
    else if (buttonName == "btnPrevious")
        SetHelpLine(*movie, "Desc_PreviousCampaign");
    else if (buttonName == "btnNext")
        SetHelpLine(*movie, "Desc_NextCampaign");
}

void CampaignScreen::OnRolledOut(const String&)
{
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}

// Releases of the dialog frame itself are ignored. The dialog was built with "Label_No" on the
// left, so btnLeft declines. Answering "yes" starts level 0 through the front-end host instead of
// this page's own start path.
void CampaignScreen::OnReleased(const String& buttonName)
{
    if (buttonName == "frmLargeCustomDialog")
        return;
    UiMovie* movie = m_menu.GetMovie();
    if (m_offering)
    {
        // Only the dialog's two answers count; any other release leaves it up.
        const bool no = buttonName == "btnLeft";
        if (!no && buttonName != "btnRight")
            return;
        if (movie != nullptr)
            HideLargeDialog(*movie);
        m_offering = false;
        if (!no)
            m_host.StartLevel(0);
        return;
    }
    if (buttonName == "btnCircle")
    {
        Back();
    }
    else if (buttonName == "btnPrevious")
    {
        // The button is unavailable on the first campaign.
        if (m_campaign == 0)
            return;
        ShowCampaign(m_campaign - 1);
        m_menu.PlayMenuSound(kSoundBack);
    }
    else if (buttonName == "btnNext")
    {
        // This mirrors the first-campaign check on the other side.
        if (m_campaign + 1 >= kCampaignCount)
            return;
        ShowCampaign(m_campaign + 1);
        m_menu.PlayMenuSound(kSoundForward);
    }
    else
    {
        OnMapReleased(buttonName);
    }
}

// Numbers beyond the campaign records are rejected before indexing. "map7" becomes level 6. A
// locked level only plays the refusal sound.
void CampaignScreen::OnMapReleased(const String& buttonName)
{
    const uint32_t number = ParseMapButtonNumber(buttonName);
    if (number == 0 || number > GetCampaignInfo().Size())
        return;
    const uint32_t level = number - 1;
    if (TotalEmoPoints() < EmoPointsRequired(level))
    {
        m_menu.PlayMenuSound(kSoundCannot);
        return;
    }
    m_menu.PlayMenuSound(kSoundSelect);
    StartCampaignLevel(level);
}

// The level is recorded as last started once the room is built, even if CreateMatch then returns
// no match.
void CampaignScreen::StartCampaignLevel(uint32_t level)
{
    const CampaignMap* record = GetCampaignInfo()[level];
    RoomSettings room;
    PlayerOrder order;
    uint32_t localSlot = 0;
    GameModeRecord mode;
    if (record == nullptr || !MakeCampaignRoom(*record, level, m_room, room, order, localSlot, mode))
        return;
    SetLastStartedCampaignLevel(static_cast<int32_t>(level));
    // The level goes to the launcher alongside the room. The rvalue cast then passes the match's
    // ownership to the room host.
    OwnerPtr<GameContext> match =
        m_room.GetMatchLauncher().CreateMatch(room, order, localSlot, mode, true, 0, 0, localSlot, level, 1);
    if (match)
        m_room.InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
}
