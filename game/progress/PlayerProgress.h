#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/Vector.h"
#include "Reflection/ReadResult.h"
#include "Reflection/ReflectedObject.h"
#include "game/match/turns/ProgressWriter.h"
#include "game/progress/ProgressTables.h"

// PlayerProgress: everything the player keeps between runs: unlocked titles
// and levels, the campaign winning streak, the selected title, the best
// points per campaign map and the tutorial progress. Saved as the property
// archive of its keys, in this order:
//
//   "titles_unlocked"                          bool array, one per title (25)
//   "levels_unlocked"                          bool array, one per level
//   "winning_streak_progress"                  i32
//   "has_title_selected"                       bool
//   "selected_title"                           i32
//   "emo_points_rewarded_for_level_container"  i32 array, one per campaign map
//   "tutorial_progress"                        i32
//
// An archive from before levels or campaign maps were added still reads: the
// arrays grow to what the archive holds and never shrink. The accessors take
// any index; one outside the arrays reads as locked / 0 and is not written.
class PlayerProgress : public ReflectedObject, public ProgressWriter
{
    DRIX_REFLECTED_TYPE(PlayerProgress)

public:
    // Defaults: no title; every level unlocked except the campaign maps that
    // need points; no points, no streak, no tutorial progress.
    explicit PlayerProgress(const ProgressTables& tables);

    // Appends the archive.
    void Write(ByteVector& buffer) const;
    // Reads an archive into the record; a rejected archive leaves it as it was.
    ReadResult Read(ByteReader& reader);

    bool IsTitleUnlocked(int32_t title) const;
    void UnlockTitle(int32_t title);
    bool HasTitleSelected() const { return m_titleSelected; }
    int32_t GetSelectedTitle() const { return m_selectedTitle; }
    // Selects title and marks a title as selected.
    void SelectTitle(int32_t title);
    void SetTitleSelected(bool selected) { m_titleSelected = selected; }
    void SetSelectedTitle(int32_t title) { m_selectedTitle = title; }

    bool IsLevelUnlocked(int32_t level) const;
    void UnlockLevel(int32_t level);
    int32_t GetLevelCount() const { return m_levelCount; }

    int32_t GetWinningStreak() const { return m_winningStreak; }
    void SetWinningStreak(int32_t streak) { m_winningStreak = streak; }

    // The best points of campaign map index (ProgressWriter).
    uint32_t GetEmoPointsRewarded(uint32_t campaignIndex) const override;
    void SetEmoPointsRewarded(uint32_t campaignIndex, uint32_t points) override;
    uint32_t GetCampaignMapCount() const { return static_cast<uint32_t>(m_points.Size()); }

    int32_t GetTutorialProgress() const { return m_tutorialProgress; }
    void SetTutorialProgress(int32_t progress) { m_tutorialProgress = progress; }

private:
    friend void RegisterPlayerProgressProperties();

    int32_t m_levelCount = 0;
    Vector<bool> m_titles;
    Vector<bool> m_levels;
    int32_t m_winningStreak = 0;
    bool m_titleSelected = false;
    int32_t m_selectedTitle = 0;
    Vector<int32_t> m_points;
    int32_t m_tutorialProgress = 0;
};

// Registers the record's keys; once per process (later calls do nothing),
// before a record is read or written.
void RegisterPlayerProgressProperties();

// The player's campaign points: the sum over all campaign maps.
int32_t SumLevelPoints(const PlayerProgress& progress);
