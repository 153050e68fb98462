#pragma once

#include <cstdint>

#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "game/ai/AiExport.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/RatingRecord.h"
#include "game/match/turns/BuildMenu.h"
#include "game/match/turns/MatchRanges.h"
#include "game/match/turns/TileRangeSet.h"

class DebugPage;
class GameContext;
class MatchAudio;
class MatchHud;
class ProgressReader;
class MatchSound;
class TileGraph;

// Turn-time limits (the play state's TurnTimeType).
constexpr uint32_t kTurnTimeUnlimited = 3;

// The seconds of a turn-time limit: 0 -> 60, 1 -> 75, 2 -> 90; any other value
// unchanged (3, no limit, is never converted).
uint32_t TurnTimeSeconds(uint32_t turnTimeType);

// MatchFacade: the running match: its players, whose turn it is, the board,
// the build menu, the turn order with its round counter, the income, the turn
// timer with its clock sounds, the range set and target list of a selection,
// and the values that the presentation and the post-game pages leave on it.
// The play state owns exactly one and hands it out through
// GameContext::GetMatch.
//
// The match changes the board only in its turn operations (income, the refresh
// of the ending player's tiles, the turn hand-over); every other change is
// made by the actions that present game events. The turn operations reach the
// sequencers, interface modes and listener through the context and skip what
// the context does not have. It gives the range highlights their MatchRanges.
//
// Player and tile indices often come from events that peers sent, so the
// accessors check them: an index off the players or the board gives null or
// false and changes nothing.
class MatchFacade : public MatchRanges
{
public:
    // playerCount empty player slots, the turn timer paused, the three timer
    // sounds made through audio (used only here); progress gives the emo
    // points a level had already rewarded and must outlive the match.
    MatchFacade(GameContext* context, uint32_t playerCount, MatchAudio& audio,
                const ProgressReader& progress);
    ~MatchFacade() override;

    MatchFacade(const MatchFacade&) = delete;
    MatchFacade& operator=(const MatchFacade&) = delete;

    GameContext* GetContext() const { return m_context; }

    // The HUD the match shows its figures on; a null HUD until one is set
    // (not owned; it must outlive the match or be replaced).
    MatchHud& GetHud() const { return *m_hud; }
    void SetHud(MatchHud* hud);

    BuildMenu& GetBuildMenu() { return m_buildMenu; }
    const BuildMenu& GetBuildMenu() const { return m_buildMenu; }

    // Turn flow.
    // Begins the current player's turn: the build menu back to the move page
    // with every allowed item usable, the income paid (with the cash sound),
    // the listener told, the board's sounds muted unless a person here plays,
    // the interface modes set (a computer player's turn queued) and enabled.
    void StartTurn();
    // Ends the turn (unless the game is over): the next player in the turn
    // order moves, his focus cleared, a round counted when the order wrapped,
    // and the start of his turn queued on his sequencer.
    void EndTurn();
    // Readies a player's buildings, shells, soldiers and taxis for a new turn;
    // every owned tile's active soldiers become its total.
    void RefreshPlayerTiles(uint32_t playerIndex);
    // The player who would move next: the next slot after the current
    // player's, wrapping, skipping players removed from the turn order; the
    // current player when every other one is removed.
    uint32_t NextPlayerInTurnOrder() const;
    bool IsTurnEnded() const { return m_turnEnded; }

    // Developer switch, off by default: a person here has his turns played by
    // the expert planner as a computer player's would be. Online the plan is
    // made on this machine only and its commands travel as the person's
    // would; the peers see a person and never plan that seat.
    void SetComputerPlaysLocalTurns(bool on) { m_computerPlaysLocalTurns = on; }
    // Whether the planner plays this player's turns in place of a person here
    // (the switch set, the player local).
    bool IsLocalTurnByComputer(const Player& player) const;

    // The income of this turn: the session's tutorial income in a tutorial,
    // else TurnIncome of the present tiles.
    int32_t ComputeTurnIncome() const;
    // Shows the income of this turn on the HUD without paying it.
    void UpdateIncomePreview();

    // Turn timer. The per-frame step (while the play state plays): counts the
    // frame delta down (never in a tutorial), plays the clock sounds to a
    // person here, and when time is up in a turn of this machine's person or
    // computer player whose actions have all played, ends the turn.
    void UpdateTurnTimer();
    // 0 runs, 1 pauses, 2 resets the remaining time to the full turn (no
    // change with no limit).
    void SetTurnTimerState(uint32_t state);

    // Range set: the tiles a selection on tile reaches by rangeType
    // (ReachableTiles); soldier moves lose their taxi-only tiles when the
    // current player has no taxi left this turn. Replaces the previous set.
    void ComputeRangeSet(uint32_t tileIndex, uint32_t rangeType);
    const TileRangeSet* GetRangeSet() const { return m_rangeSet.Get(); }
    bool HasRangeSet() const { return static_cast<bool>(m_rangeSet); }
    void ClearRangeSet() { m_rangeSet.Reset(); }
    // False when there is no set.
    bool IsInRangeSet(uint32_t tileIndex) const;

    // Target list: the present tiles, in index order, that are neither the
    // player's move source nor in set (null: in no set); the world view marks
    // them unreachable. Replaces the previous list.
    void CollectTargets(uint32_t playerIndex, const TileRangeSet* set);
    void CollectTargetsForRangeSet(uint32_t playerIndex) override
    {
        CollectTargets(playerIndex, m_rangeSet.Get());
    }
    // The same for the cannon ring (range type 2) of source.
    void CollectCannonRingTargets(uint32_t playerIndex, const Tile& source) override;
    // The range set's tile indices in its slot order; nothing without a set.
    void GetRangeSetTiles(Vector<uint32_t>& out) const override;
    const Vector<uint32_t>* GetTargetList() const { return m_targetList.Get(); }
    bool HasTargetList() const { return static_cast<bool>(m_targetList); }
    void ClearTargetList() { m_targetList.Reset(); }

    uint32_t GetCurrentPlayer() const { return m_currentPlayer; }
    void SetCurrentPlayer(uint32_t index) { m_currentPlayer = index; }
    uint32_t GetPreviousPlayer() const { return m_previousPlayer; }
    uint32_t GetRoundCount() const { return m_roundCount; }

    float GetRemainingTurnTime() const { return m_remainingTurnTime; }
    bool IsTurnTimerPaused() const { return m_timerPaused != 0; }

    // Players: one slot per player, empty until AddPlayer fills it.
    uint32_t GetPlayerCount() const { return static_cast<uint32_t>(m_players.Size()); }
    // The slot's player, or null for an empty slot or an index off the slots.
    Player* GetPlayer(uint32_t index) const;
    SharedPtr<Player>* PlayersBegin() { return m_players.Begin(); }
    SharedPtr<Player>* PlayersEnd() { return m_players.End(); }
    const SharedPtr<Player>* PlayersBegin() const { return m_players.Begin(); }
    const SharedPtr<Player>* PlayersEnd() const { return m_players.End(); }
    // Makes the player of slot index and stores it there, replacing any player
    // before; null (and nothing stored) for an index off the slots.
    Player* AddPlayer(uint32_t index, const WString& name, int32_t faction, PlayerKind kind,
                      bool onThisMachine, bool roomOwner, int32_t roomSlot);

    // The board; null until SetMapGrid.
    MapGrid* GetMapGrid() const { return m_mapGrid.Get(); }
    // Takes the board (deleting the previous one), clears the gone flags to
    // one zero per tile and builds the computer player's graph of the board.
    // A board whose tile names cannot be numbered keeps an empty graph; the
    // result says why.
    AiExportResult SetMapGrid(OwnerPtr<MapGrid> grid);

    // The computer player's graph of the board (a new reference).
    SharedPtr<TileGraph> GetTileGraph() const { return m_tileGraph; }

    // The game clock's seconds, from the context.
    float GetGameTime() const;

    uint32_t GetCameraFollow() const { return m_cameraFollow; }
    void SetCameraFollow(uint32_t mode) { m_cameraFollow = mode; }

    // Ranked ratings before and after the match, for the post-game pages.
    void SetRatings(const RatingRecord& before, const RatingRecord& after);
    bool HasRatings() const { return m_hasRatings; }
    RatingRecord GetRatingBefore() const { return m_ratingBefore; }
    RatingRecord GetRatingAfter() const { return m_ratingAfter; }

    uint64_t GetBehaviourSeed() const { return m_behaviourSeed; }
    void SetBehaviourSeed(uint64_t seed) { m_behaviourSeed = seed; }

    // Set while the settings page applies a new display mode during the
    // match; the post-game pages wait while it is set.
    void SetDisplayChangePending(bool pending) { m_displayChangePending = pending; }
    bool IsDisplayChangePending() const { return m_displayChangePending; }

    // The context's game mode is the campaign's (3).
    bool IsCampaign() const;

    uint32_t GetLevelIndex() const { return m_levelIndex; }
    // Stores the index and reads the emo points the level had already
    // rewarded into the emo points at start.
    void SetLevelIndex(uint32_t index);
    uint32_t GetEmoPointsAtStart() const { return m_emoPointsAtStart; }

    // Localisation keys of the continue and tutorial-fail popups.
    void SetContinuePopupText(const String& key) { m_continuePopupText = key; }
    const String& GetContinuePopupText() const { return m_continuePopupText; }
    void SetFailPopupText(const String& key) { m_failPopupText = key; }
    const String& GetFailPopupText() const { return m_failPopupText; }

    // Whether the HUD may offer its end-turn button at all.
    void SetEndTurnButtonEnabled(bool enabled) { m_endTurnButtonEnabled = enabled; }
    bool IsEndTurnButtonEnabled() const { return m_endTurnButtonEnabled; }

    // A developer-menu page attached to the match.
    SharedPtr<DebugPage> GetDebugPage() const { return m_debugPage; }
    void SetDebugPage(const SharedPtr<DebugPage>& page) { m_debugPage = page; }
    bool IsDebugPageOpen() const { return static_cast<bool>(m_debugPage); }
    void CloseDebugPage() { m_debugPage = SharedPtr<DebugPage>(); }

    // Gone flags: which tiles were gone when MarkGoneTiles last ran (the
    // collapse presentation chooses its variants by them).
    void MarkGoneTiles();
    // False for a tile index off the board.
    bool IsGoneFlagSet(uint32_t tile) const;
    void ClearGoneFlag(uint32_t tile);

    // The turn timer's sounds; empty while the audio has no such record.
    const SharedPtr<MatchSound>& GetClock20Sound() const { return m_clock20Sound; }
    const SharedPtr<MatchSound>& GetCountdownSound() const { return m_countdownSound; }
    const SharedPtr<MatchSound>& GetCashSound() const { return m_cashSound; }

private:
    // Plays one of the timer sounds once at full volume.
    void PlayTimerSound(const SharedPtr<MatchSound>& sound);
    void PlayClockSounds(float previous, float now);

    GameContext* m_context;
    uint32_t m_currentPlayer = 0;
    uint32_t m_previousPlayer = 0;
    uint32_t m_roundCount = 0;
    uint32_t m_timerPaused = 1;
    Vector<SharedPtr<Player>> m_players;
    OwnerPtr<MapGrid> m_mapGrid;
    SharedPtr<DebugPage> m_debugPage;
    float m_remainingTurnTime = 0.0f;
    ByteVector m_goneFlags;
    SharedPtr<MatchSound> m_clock20Sound;
    SharedPtr<MatchSound> m_countdownSound;
    SharedPtr<MatchSound> m_cashSound;
    uint32_t m_cameraFollow = 0;
    SharedPtr<TileGraph> m_tileGraph;
    bool m_hasRatings = false;
    RatingRecord m_ratingBefore;
    RatingRecord m_ratingAfter;
    uint64_t m_behaviourSeed = 0;
    bool m_displayChangePending = false;
    uint32_t m_levelIndex = 0;
    String m_continuePopupText;
    String m_failPopupText;
    uint32_t m_emoPointsAtStart = 0;
    bool m_endTurnButtonEnabled = true;
    const ProgressReader& m_progress;
    MatchAudio& m_audio;
    MatchHud* m_hud;
    BuildMenu m_buildMenu;
    bool m_turnEnded = false;
    bool m_computerPlaysLocalTurns = false;
    OwnerPtr<TileRangeSet> m_rangeSet;
    OwnerPtr<Vector<uint32_t>> m_targetList;
};
