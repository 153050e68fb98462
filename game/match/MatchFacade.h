#pragma once

#include <cstdint>

#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "game/ai/AiExport.h"
#include "game/match/MapGrid.h"
#include "game/match/Player.h"
#include "game/match/RatingRecord.h"

class DebugPage;
class GameContext;
class MatchAudio;
class ProgressReader;
class Sound1D;
class TileGraph;

// MatchFacade: the running match: its players, whose turn it is, the board,
// the round counter, the turn timer's state and sounds, and the values that
// the presentation and the post-game pages leave on it. The play state owns
// exactly one and hands it out through GameContext::GetMatch.
//
// The match changes the board only in its turn operations; every other change
// is made by the actions that present game events.
//
// Player and tile indices often come from events that peers sent, so the
// accessors check them: an index off the players or the board gives null or
// false and changes nothing.
class MatchFacade
{
public:
    // playerCount empty player slots, the turn timer paused, the three timer
    // sounds made through audio (used only here); progress gives the emo
    // points a level had already rewarded and must outlive the match.
    MatchFacade(GameContext* context, uint32_t playerCount, MatchAudio& audio,
                const ProgressReader& progress);
    ~MatchFacade();

    MatchFacade(const MatchFacade&) = delete;
    MatchFacade& operator=(const MatchFacade&) = delete;

    GameContext* GetContext() const { return m_context; }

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
    const SharedPtr<Sound1D>& GetClock20Sound() const { return m_clock20Sound; }
    const SharedPtr<Sound1D>& GetCountdownSound() const { return m_countdownSound; }
    const SharedPtr<Sound1D>& GetCashSound() const { return m_cashSound; }

private:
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
    SharedPtr<Sound1D> m_clock20Sound;
    SharedPtr<Sound1D> m_countdownSound;
    SharedPtr<Sound1D> m_cashSound;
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
};
