/*
 * Shows the leaderboards through a state machine driven by Update. Enter builds the buttons and
 * puts up the busy dialog in kSettling. UpdateSettling waits for the pending-result settler, then
 * makes a LeaderboardCache from a new reader and selects a board. SelectBoard and ShowPage ask the
 * cache for the player's own entry or a page, and UpdateDownload fills the rows once the cache is
 * idle. Board, filter, page and highlighted item are shared fields. Items 0-5 are the option
 * buttons and kItemFirstRow onward are the ten rows. Leave drops the cache and settler, so each
 * visit downloads anew.
 */
#include "game/frontend/online/ScoreboardsScreen.h"

#include "Core/Format.h"
#include "game/audio/UiSounds.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/online/ScoreboardsHost.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/online/LeaderboardCache.h"
#include "game/online/ratings/PendingResultSettler.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
constexpr uint32_t kPageMyProgress = 4;
constexpr uint32_t kSoundBack = 0;
constexpr uint32_t kSoundSetOption = 2;
constexpr uint32_t kSoundSelect = 10;
constexpr uint32_t kInfoCircle = 0;
constexpr uint32_t kInfoCross = 1;
constexpr uint32_t kInfoSquare = 2;
constexpr uint32_t kInfoTriangle = 3;
constexpr uint32_t kInfoStart = 4;
constexpr uint32_t kShown = 1;
constexpr uint32_t kHidden = 2;
constexpr uint32_t kDialogContinue = 0;
constexpr uint32_t kDialogBusy = 3;
// A download fetches this many entries around the page asked for.
constexpr int32_t kDownloadWindow = 1000;
constexpr int32_t kFilterAll = 0;
constexpr int32_t kFilterFriends = 1;
// Indexes into kButtonNames and m_buttons: 5 is "btnFriends", 6 and 7 the arrows; "btnAll" is used
// below as the bare index 4.
constexpr uint32_t kButtonFriends = 5;
constexpr uint32_t kButtonScrollUp = 6;
constexpr uint32_t kButtonScrollDown = 7;

// The board and filter buttons (items 0-5) and the two scroll arrows.
const char* const kButtonNames[] = {"btnGlobal", "btn2Player", "btn3Player", "btn4Player",
                                    "btnAll",    "btnFriends", "ScrollUp",   "ScrollDown"};
const char* const kItemHelp[] = {"Desc_Overall", "Desc_2Player", "Desc_3Player",
                                 "Desc_4Player", "Desc_All",     "Desc_Friends"};
// Only the first six names count as items, so ItemOfButton never yields a scroll arrow; row items
// start at kItemFirstRow, right after these.
constexpr int32_t kOptionItems = 6;

// Linear search by exact name; returns -1 for the arrows and for any other name.
int32_t ItemOfButton(const String& name)
{
    for (int32_t item = 0; item < kOptionItems; ++item)
    {
        if (name == kButtonNames[item])
            return item;
    }
    return -1;
}

// For example row 3 with ".txtRank.text" gives "lblScoreLine3.txtRank.text".
String RowPath(uint32_t row, const char* field)
{
    Format format("lblScoreLine{0}{1}");
    format << row << field;
    return String(format.CStr());
}

// For example 42 becomes "$42"; the value is printed as unsigned.
String NumberText(int32_t value)
{
    Format format("${0}");
    format << static_cast<uint32_t>(value);
    return String(format.CStr());
}
} // namespace

ScoreboardsScreen::ScoreboardsScreen(KitMenuManager& menu, FrontEndHost& host, ScoreboardsHost& boards)
    : m_menu(menu), m_host(host), m_boards(boards)
{
}

ScoreboardsScreen::~ScoreboardsScreen() = default;

UiMovie& ScoreboardsScreen::Movie()
{
    return *m_menu.GetMovie();
}

void ScoreboardsScreen::Enter()
{
    SetUpMovie();
    m_state = kEntered;
    // Connected only after SetUpMovie has built m_buttons, which the handlers index; Leave
    // disconnects.
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &ScoreboardsScreen::OnButtonRolledOver,
                        &ScoreboardsScreen::OnButtonRolledOut, &ScoreboardsScreen::OnButtonReleased);
    // Sets kSettling at once, so kEntered never lasts past Enter.
    StartRetrieval();
}

// Rebuilds every button on each visit: the Overall board is highlighted and set, "btnAll" is set,
// both arrows start unavailable, and all ten rows are reset to the plain frame.
void ScoreboardsScreen::SetUpMovie()
{
    UiMovie& movie = Movie();
    EnterScreenFrame(movie, String("Scoreboards"));
    SetInfoBarButton(movie, kInfoCircle, kShown);
    SetInfoBarButton(movie, kInfoCross, kHidden);
    SetInfoBarButtonText(movie, kInfoSquare, String("Label_Top"));
    SetInfoBarButton(movie, kInfoSquare, kShown);
    SetInfoBarButton(movie, kInfoTriangle, kHidden);
    SetInfoBarButton(movie, kInfoStart, kHidden);
    m_buttons.Clear();
    for (const char* name : kButtonNames)
    {
        ButtonState button;
        button.SetName(name);
        m_buttons.PushBack(button);
    }
    m_buttons[0].SetChosen(true);
    m_buttons[0].MarkSet(true);
    m_board = 0;
    m_buttons[4].MarkSet(true);
    m_filter = kFilterAll;
    m_currentItem = 0;
    m_buttons[kButtonScrollUp].SetAvailable(false);
    m_buttons[kButtonScrollDown].SetAvailable(false);
    for (const ButtonState& button : m_buttons)
        button.Send(movie);
    for (uint32_t row = 1; row <= kRowsPerPage; ++row)
        movie.Invoke(RowPath(row, ".gotoAndStop").CStr(), UiMovieValue("NotHighlightedNotSelected"));
    ShowItemHelp(0);
}

// With the settler reset, UpdateSettling goes straight to reading the boards. The host may also
// return a null settler, which has the same effect.
void ScoreboardsScreen::StartRetrieval()
{
    ShowBusy();
    m_state = kSettling;
    // A result left by this online match is settled when the match ends.
    const GameContext* match = m_host.IsInMatch() ? m_host.GetPlayState() : nullptr;
    if (match != nullptr && match->GetGameMode() == kGameModeOnline)
        m_settler.Reset();
    else
        m_settler = m_boards.CreatePendingResultSettler();
}

// Each path that leaves a busy state clears the hold again: UpdateSettling, UpdateDownload,
// ShowError and Leave.
void ScoreboardsScreen::ShowBusy()
{
    m_host.SetJoinOnHold(true);
    ShowLargeDialog(Movie(), kDialogBusy, WString(u"Label_RetrievingScoreboardData"));
}

void ScoreboardsScreen::ShowError()
{
    m_host.SetJoinOnHold(false);
    ShowLargeDialog(Movie(), kDialogContinue, WString(u"Label_UnableRetrieveScoreboard"));
    m_state = kErrorShown;
}

void ScoreboardsScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
    // A download or settling left unfinished holds lobby joins no longer,
    // and its busy dialog must not stay over the page that comes next.
    if (m_state == kSettling || m_state == kFetchingOwnEntry || m_state == kFetchingPage)
    {
        m_host.SetJoinOnHold(false);
        HideLargeDialog(Movie());
    }
    m_pageIndex = 0;
    // True matches the down arrow SetUpMovie leaves unavailable. RefreshRows sends the arrow only
    // when this flag changes.
    m_lastPage = true;
    m_cache.Reset();
    m_settler.Reset();
    m_state = kConstructed;
}

void ScoreboardsScreen::Update()
{
    // kErrorShown, kConstructed and kEntered do nothing per frame; the error waits for "btnRight"
    // in OnButtonReleased.
    switch (m_state)
    {
    case kSettling:
        UpdateSettling();
        break;
    case kFetchingOwnEntry:
    case kFetchingPage:
        UpdateDownload();
        break;
    case kBrowsing:
        if (m_menu.GetInput().IsActionPressed(InputAction::Back))
            Back();
        break;
    default:
        break;
    }
}

void ScoreboardsScreen::UpdateSettling()
{
    // Polled every frame until done. A null settler skips straight to the boards.
    if (m_settler)
    {
        m_settler->Update();
        if (!m_settler->IsDone())
            return;
    }
    m_host.SetJoinOnHold(false);
    m_settler.Reset();
    HideLargeDialog(Movie());
    // Set before SelectBoard, which may move on to kFetchingOwnEntry or kFetchingPage.
    m_state = kBrowsing;
    OwnerPtr<LeaderboardReader> reader = m_boards.CreateLeaderboardReader();
    if (!reader)
    {
        ShowError();
        return;
    }
    // The cache takes ownership of the reader; ten rows a page, kDownloadWindow entries per
    // request.
    m_cache.Reset(new LeaderboardCache(kRowsPerPage, kDownloadWindow,
                                       static_cast<OwnerPtr<LeaderboardReader>&&>(reader)));
    SelectBoard(m_board);
}

void ScoreboardsScreen::UpdateDownload()
{
    m_cache->Update();
    // A failure replaces the busy dialog with the error, which ShowError leaves up.
    if (m_cache->HasFailed())
    {
        ShowError();
        return;
    }
    if (!m_cache->IsIdle())
        return;
    m_host.SetJoinOnHold(false);
    HideLargeDialog(Movie());
    // Read before m_state is overwritten: after the own entry arrives, the player's page is shown.
    const bool ownEntry = m_state == kFetchingOwnEntry;
    m_state = kBrowsing;
    // A friends download brings every page at once: the page that holds the
    // player is shown.
    if (ownEntry || m_filter == kFilterFriends)
        ShowOwnPage();
    else
        RefreshRows();
}

// Shows the page holding the player under the current filter, or page 0 when the own entry is not
// known.
void ScoreboardsScreen::ShowOwnPage()
{
    m_ownPage = 0;
    if (m_cache->GetOwnEntryState(m_board) == LeaderboardView::kOwnEntryKnown)
        m_ownPage = static_cast<uint32_t>(m_cache->GetOwnPage(m_board, m_filter));
    ShowPage(m_board, m_filter, m_ownPage);
}

void ScoreboardsScreen::SelectBoard(int32_t board)
{
    m_board = board;
    m_ownPage = 0;
    // The own entry is asked once per board per cache; when it arrives, UpdateDownload calls
    // ShowOwnPage.
    if (m_cache->GetOwnEntryState(board) == LeaderboardView::kOwnEntryNotAsked)
    {
        m_cache->RequestOwnEntry(board);
        ShowBusy();
        m_state = kFetchingOwnEntry;
        return;
    }
    ShowOwnPage();
}

void ScoreboardsScreen::ShowPage(int32_t board, int32_t filter, uint32_t page)
{
    m_board = board;
    m_filter = filter;
    m_pageIndex = page;
    // A cached page fills the rows now. Otherwise UpdateDownload fills them later, and for the
    // friends filter it jumps to the player's page.
    if (m_cache->HasPage(board, filter, static_cast<int32_t>(page)))
    {
        RefreshRows();
    }
    else
    {
        m_state = kFetchingPage;
        m_cache->RequestPage(board, filter, static_cast<int32_t>(page));
        ShowBusy();
    }
    SetInfoBarButton(Movie(), kInfoSquare, kShown);
    // The up arrow is available on any page past the first.
    m_buttons[kButtonScrollUp].SetAvailable(page > 0);
    SendButton(kButtonScrollUp);
    Movie().Invoke("UpdateLocalization");
}

void ScoreboardsScreen::RefreshRows()
{
    int32_t total = 0;
    const Vector<LeaderboardEntry> entries =
        m_cache->GetPage(m_board, m_filter, static_cast<int32_t>(m_pageIndex), total);
    // Friends pages all arrive together, so the last one is the one with no next page cached. For
    // other filters, the last entry's rank is checked against the total: with 25 entries, page 2
    // holds ranks 21-25, 25 equals the total, and the down arrow goes off.
    const bool lastPage =
        m_filter == kFilterFriends
            ? !m_cache->HasPage(m_board, kFilterFriends, static_cast<int32_t>(m_pageIndex) + 1)
            : entries.IsEmpty() || entries[entries.Size() - 1].rank == total;
    if (lastPage != m_lastPage)
    {
        m_lastPage = lastPage;
        m_buttons[kButtonScrollDown].SetAvailable(!lastPage);
        SendButton(kButtonScrollDown);
    }
    // The old highlight goes off first; it moves only if the player's row is on this page.
    SetItemHighlight(m_currentItem, false);
    const bool ownKnown = m_cache->GetOwnEntryState(m_board) == LeaderboardView::kOwnEntryKnown;
    const int32_t ownRank = ownKnown ? m_cache->GetOwnEntry(m_board).rank : 0;
    uint32_t row = 1;
    for (const LeaderboardEntry& entry : entries)
    {
        // Keeps a longer page from writing past row ten.
        if (row > kRowsPerPage)
            break;
        ShowRow(row, entry);
        if (ownKnown && entry.rank == ownRank)
        {
            // For example, the player's rank in row 4 makes item 9.
            m_currentItem = kItemFirstRow + static_cast<int32_t>(row) - 1;
            SetItemHighlight(m_currentItem, true);
            ShowItemHelp(m_currentItem);
            Movie().Invoke("UpdateLocalization");
        }
        ++row;
    }
    // For example, a page of 4 entries blanks rows 5-10.
    for (; row <= kRowsPerPage; ++row)
        ClearRow(row);
}

void ScoreboardsScreen::ShowRow(uint32_t row, const LeaderboardEntry& entry)
{
    UiMovie& movie = Movie();
    movie.SetVariable(RowPath(row, ".txtRank.text").CStr(), UiMovieValue(NumberText(entry.rank)));
    WString name(u"$");
    name.Append(entry.name.CStr());
    movie.SetVariable(RowPath(row, ".txtOnlineID.text").CStr(), UiMovieValue(name));
    movie.SetVariable(RowPath(row, ".txtSkillpoints.text").CStr(), UiMovieValue(NumberText(entry.score)));
    // The entry's detail value fills the Played column.
    movie.SetVariable(RowPath(row, ".txtPlayed.text").CStr(), UiMovieValue(NumberText(entry.detail)));
}

void ScoreboardsScreen::ClearRow(uint32_t row)
{
    UiMovie& movie = Movie();
    for (const char* field :
         {".txtRank.text", ".txtOnlineID.text", ".txtSkillpoints.text", ".txtPlayed.text"})
        movie.SetVariable(RowPath(row, field).CStr(), UiMovieValue(""));
}

// Item 6 maps to row 1 and item 15 to row 10; any other value, such as -1, is ignored.
void ScoreboardsScreen::SetItemHighlight(int32_t item, bool on)
{
    if (item >= 0 && item < kOptionItems)
    {
        m_buttons[static_cast<size_t>(item)].SetChosen(on);
        SendButton(static_cast<uint32_t>(item));
    }
    else if (item >= kItemFirstRow && item < kItemFirstRow + static_cast<int32_t>(kRowsPerPage))
    {
        const uint32_t row = static_cast<uint32_t>(item - kItemFirstRow + 1);
        Movie().Invoke(RowPath(row, ".gotoAndStop").CStr(),
                       UiMovieValue(on ? "HighlightedNotSelected" : "NotHighlightedNotSelected"));
    }
}

void ScoreboardsScreen::ShowItemHelp(int32_t item)
{
    const bool option = item >= 0 && item < kOptionItems;
    // Rows and other values write "$", which empties the help line as on roll-out.
    SetInfoText(Movie(), WidenString(String(option ? kItemHelp[item] : "$")));
}

void ScoreboardsScreen::SendButton(uint32_t index)
{
    m_buttons[index].Send(Movie());
}

void ScoreboardsScreen::Back()
{
    m_menu.SetSwitchSound(kSoundBack);
    m_menu.SwitchPage(kPageMyProgress);
}

void ScoreboardsScreen::OnButtonReleased(const String& name)
{
    // While the error shows, only "btnRight" acts: it closes the dialog and leaves the page.
    if (m_state == kErrorShown)
    {
        if (name == "btnRight")
        {
            HideLargeDialog(Movie());
            Back();
        }
        return;
    }
    if (name == "btnCircle")
    {
        Back();
        return;
    }
    // Nothing but leaving while data is on its way: the page it asks for
    // could be overtaken by the one coming.
    if (m_state != kBrowsing)
        return;
    if (name == kButtonNames[kButtonScrollUp])
    {
        // These guards return before the sound, so a press that changes nothing stays silent.
        if (m_pageIndex == 0)
            return;
        ShowPage(m_board, m_filter, m_pageIndex - 1);
        PlayMenuSound(kSoundSelect);
    }
    else if (name == kButtonNames[kButtonScrollDown])
    {
        if (m_lastPage)
            return;
        ShowPage(m_board, m_filter, m_pageIndex + 1);
        PlayMenuSound(kSoundSelect);
    }
    else if (name == "btnSquare")
    {
        if (m_pageIndex == 0)
            return;
        ShowPage(m_board, m_filter, 0);
        PlayMenuSound(kSoundSelect);
    }
    else if (ItemOfButton(name) >= 0)
    {
        SetItemHighlight(m_currentItem, false);
        m_currentItem = ItemOfButton(name);
        ApplyItem();
    }
}

void ScoreboardsScreen::ApplyItem()
{
    const int32_t item = m_currentItem;
    const int32_t board = item <= 3 ? item : m_board;
    // Items 0-3 pick a board and keep the filter; item 4 picks All and item 5 Friends, keeping the
    // board.
    const int32_t filter = item == 4 ? kFilterAll : item == kButtonFriends ? kFilterFriends : m_filter;
    // Pressing the board or filter already set does nothing, with no sound.
    if (board == m_board && filter == m_filter)
        return;
    if (board != m_board)
    {
        PlayMenuSound(kSoundSetOption);
        m_buttons[static_cast<size_t>(m_board)].MarkSet(false);
        SendButton(static_cast<uint32_t>(m_board));
        m_buttons[static_cast<size_t>(board)].MarkSet(true);
        SendButton(static_cast<uint32_t>(board));
    }
    if (filter != m_filter)
    {
        PlayMenuSound(kSoundSetOption);
        m_buttons[4].MarkSet(filter == kFilterAll);
        m_buttons[kButtonFriends].MarkSet(filter == kFilterFriends);
        SendButton(4);
        SendButton(kButtonFriends);
    }
    m_pageIndex = 0;
    // Set before SelectBoard, because SelectBoard and ShowOwnPage read m_filter. SelectBoard may
    // replace page 0 with the player's page.
    m_filter = filter;
    SelectBoard(board);
}

void ScoreboardsScreen::OnButtonRolledOver(const String& name)
{
    if (name == "btnCircle")
        SetInfoText(Movie(), WString(u"Desc_Back"));
    else if (name == "btnSquare")
        SetInfoText(Movie(), WString(u"Desc_Top"));
    else if (ItemOfButton(name) >= 0)
        ShowItemHelp(ItemOfButton(name));
}

void ScoreboardsScreen::OnButtonRolledOut(const String&)
{
    // Any roll-out empties the help line, whichever button it was.
    SetInfoText(Movie(), WString(u"$"));
}
