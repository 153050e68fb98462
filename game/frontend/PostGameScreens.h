#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Core/Timer.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/MenuPage.h"

class GameContext;
class GameRoomSession;
class KitMenuManager;
class PendingRankedResult;
class RatingUpdater;
class PostGameHost;
class UiMovie;
struct RoomSettings;

// The player id the map-unlock step gets while the match goes on: no player
// has won, so no player's campaign streak may move.
constexpr uint32_t kNoWinner = 0xFFFFFFFFu;

// The results page (front-end page 12), shown over a finished match: one row
// per player by finishing place, then the end-of-match checks one after the
// other, each once the previous one's notifications are shown (map unlocks,
// achievements, titles, achievements, titles); then the tutorial and the
// campaign leave by themselves and the other matches offer to play again or
// to return. A ranked match first computes, saves and uploads the new
// ratings and drops the result stored at its start. After an online room
// match every person asks for a rematch before the room's next match. Lobby
// joins wait until the checks are done.
class PostGameFinishedScreen final : public MenuPage
{
public:
    enum State : uint32_t
    {
        kUploading = 0,
        kMapUnlocksShown = 1,
        kAchievementsChecked = 2,
        kTitlesChecked = 3,
        kAchievementsRechecked = 4,
        kTitlesRechecked = 5,
        kRankingError = 6,
        kShowingResults = 7,
        kWaitingForRematch = 8,
        kRoomClosed = 9,
    };

    PostGameFinishedScreen(KitMenuManager& menu, PostGameHost& host);
    ~PostGameFinishedScreen() override;

    void Enter() override;
    void Leave() override;
    void Update() override;

    void OnButtonReleased(const String& name);
    void OnButtonRolledOver(const String& name);
    void OnButtonRolledOut(const String& name);

    uint32_t GetState() const { return m_state; }

private:
    UiMovie& Movie();
    void UpdateUpload(GameContext& match);
    void FinishSequence(GameContext& match);
    void WriteCountdown(uint32_t seconds);
    void AskForRematch(GameContext& match);
    void QueueAgain(GameContext& match);
    void QueueInRoom(GameContext& match, OwnerPtr<RoomSettings> room, GameRoomSession& queue);
    void UpdateRematch(GameContext& match);

    KitMenuManager& m_menu;
    PostGameHost& m_host;
    uint32_t m_state = kMapUnlocksShown;
    OwnerPtr<RatingUpdater> m_updater;
    OwnerPtr<PendingRankedResult> m_pending;
    uint32_t m_winner = 0;
    OwnerPtr<Timer> m_countdown;
    PageListeners m_listeners;
};

// The page of a player whose last local seat was eliminated while the match
// goes on (front-end page 11): the standings so far, the map-unlock step, then
// watching on or returning to the main menu; in the campaign it opens the
// campaign story instead. A ranked match's result is settled here already,
// so the results page later shows it without uploading again.
class PostGameInProgressScreen final : public MenuPage
{
public:
    enum State : uint32_t
    {
        kUploading = 0,
        kMapUnlocksShown = 1,
        kRankingError = 2,
        kShowingProgress = 3,
    };

    PostGameInProgressScreen(KitMenuManager& menu, PostGameHost& host);
    ~PostGameInProgressScreen() override;

    void Enter() override;
    void Leave() override;
    void Update() override;

    void OnButtonReleased(const String& name);
    void OnButtonRolledOver(const String& name);
    void OnButtonRolledOut(const String& name);

    uint32_t GetState() const { return m_state; }

private:
    UiMovie& Movie();
    void UpdateUpload(GameContext& match);

    KitMenuManager& m_menu;
    PostGameHost& m_host;
    uint32_t m_state = kMapUnlocksShown;
    OwnerPtr<RatingUpdater> m_updater;
    OwnerPtr<PendingRankedResult> m_pending;
    PageListeners m_listeners;
};

// The trophy check of the last tutorial level (front-end page 20): over an
// empty frame, the title and achievement checks of the finished match one
// after the other, then the match ends towards the campaign page. It reacts
// to no button.
class TrophyCheckScreen final : public MenuPage
{
public:
    enum State : uint32_t
    {
        kTitlesPending = 0,
        kTitlesNotified = 1,
        kAchievementsNotified = 2,
        kTitlesRenotified = 3,
    };

    TrophyCheckScreen(KitMenuManager& menu, PostGameHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override {}
    void Update() override;

    uint32_t GetState() const { return m_state; }

private:
    KitMenuManager& m_menu;
    PostGameHost& m_host;
    uint32_t m_state = kTitlesPending;
    uint32_t m_winner = 0;
};
