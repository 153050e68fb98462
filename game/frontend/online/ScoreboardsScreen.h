#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/ButtonState.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;
class LeaderboardCache;
class PendingResultSettler;
class ScoreboardsHost;
class UiMovie;
struct LeaderboardEntry;

// The scoreboards (front-end page 7): the four ranked boards (overall, two,
// three and four players), for all players or the player's friends, ten rows
// a page with rank, name, skill points and matches played; the player's own
// row is highlighted. A ranked result an interrupted match left is settled
// first (not while an online match runs), so the boards include it. Data is
// downloaded on demand into a cache made for each visit; while anything is
// downloaded a busy dialog shows, lobby joins wait and only "btnCircle" (back
// to the progress page) acts.
class ScoreboardsScreen final : public MenuPage
{
public:
    enum State : int32_t
    {
        kErrorShown = 0,
        kConstructed = 1,
        kEntered = 2,
        kFetchingOwnEntry = 3,
        kFetchingPage = 4,
        kBrowsing = 6,
        kSettling = 7,
    };
    enum Item : int32_t
    {
        kItemFirstRow = 6,
        kRowsPerPage = 10,
    };

    ScoreboardsScreen(KitMenuManager& menu, FrontEndHost& host, ScoreboardsHost& boards);
    ~ScoreboardsScreen() override;

    void Enter() override;
    void Leave() override;
    void Update() override;

    int32_t GetState() const { return m_state; }
    int32_t GetBoard() const { return m_board; }
    int32_t GetFilter() const { return m_filter; }
    uint32_t GetPageIndex() const { return m_pageIndex; }
    int32_t GetCurrentItem() const { return m_currentItem; }

private:
    UiMovie& Movie();
    void SetUpMovie();
    void StartRetrieval();
    void UpdateSettling();
    void UpdateDownload();
    void SelectBoard(int32_t board);
    void ShowPage(int32_t board, int32_t filter, uint32_t page);
    void ShowOwnPage();
    void RefreshRows();
    void ShowRow(uint32_t row, const LeaderboardEntry& entry);
    void ClearRow(uint32_t row);
    void SetItemHighlight(int32_t item, bool on);
    void ShowItemHelp(int32_t item);
    void ApplyItem();
    void ShowBusy();
    void ShowError();
    void Back();
    void SendButton(uint32_t index);

    void OnButtonReleased(const String& name);
    void OnButtonRolledOver(const String& name);
    void OnButtonRolledOut(const String& name);

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    ScoreboardsHost& m_boards;
    Vector<ButtonState> m_buttons;
    int32_t m_state = kConstructed;
    int32_t m_filter = 0;
    int32_t m_board = 0;
    int32_t m_currentItem = 0;
    uint32_t m_pageIndex = 0;
    uint32_t m_ownPage = 0;
    bool m_lastPage = true;
    OwnerPtr<LeaderboardCache> m_cache;
    OwnerPtr<PendingResultSettler> m_settler;
    PageListeners m_listeners;
};
