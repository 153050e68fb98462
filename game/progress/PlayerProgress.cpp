/*
 * Defines the saved progress record: it registers the archive keys on the type once, builds a
 * default record from the progress tables, and reads and writes through the property archive.
 * Every index-taking accessor checks the index against its array's current size, so an index past
 * the arrays reads as locked or 0 and a write to it is dropped. SumLevelPoints totals the campaign
 * points through the same checked getter.
 */
#include "game/progress/PlayerProgress.h"

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ScalarProperty.h"
#include "game/match/events/PropertyArchive.h"
#include "game/match/rules/PlayerTitles.h"

DRIX_DEFINE_REFLECTED_TYPE(PlayerProgress, ReflectedObject, "player_progress")

void RegisterPlayerProgressProperties()
{
    // The static flag makes only the first call add the properties; the constructor calls this for
    // every record, so later calls must not add the keys twice.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    TypeDescriptor* type = PlayerProgress::StaticType();
    // Each property ties a member to the numeric id of its key string, so the archive names fields
    // by these strings, not by the member names.
    type->AddProperty(
        MakeArrayProperty<&PlayerProgress::m_titles>(MakeStringId("titles_unlocked").GetValue()));
    type->AddProperty(
        MakeArrayProperty<&PlayerProgress::m_levels>(MakeStringId("levels_unlocked").GetValue()));
    type->AddProperty(MakeFieldProperty<&PlayerProgress::m_winningStreak>(
        MakeStringId("winning_streak_progress").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&PlayerProgress::m_titleSelected>(MakeStringId("has_title_selected").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&PlayerProgress::m_selectedTitle>(MakeStringId("selected_title").GetValue()));
    type->AddProperty(MakeArrayProperty<&PlayerProgress::m_points>(
        MakeStringId("emo_points_rewarded_for_level_container").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&PlayerProgress::m_tutorialProgress>(MakeStringId("tutorial_progress").GetValue()));
}

PlayerProgress::PlayerProgress(const ProgressTables& tables) : m_levelCount(tables.levelCount)
{
    RegisterPlayerProgressProperties();
    // One slot per title, and none of them is unlocked by default.
    m_titles.Resize(kTitleCount);
    // Every level starts unlocked. Then each campaign map that needs points and has an in-range
    // level index locks its level. Example: levelCount 5 with entries {level 2, 10 points}, {level
    // 0, 0 points} and {level 7, 3 points} locks only level 2. Level 0 needs no points, and level
    // 7 is out of range.
    for (int32_t level = 0; level < tables.levelCount; ++level)
        m_levels.PushBack(true);
    for (const CampaignEntry& entry : tables.campaign)
        if (entry.pointsRequired != 0 && entry.levelIndex >= 0 && entry.levelIndex < tables.levelCount)
            m_levels[static_cast<uint32_t>(entry.levelIndex)] = false;
    // One points slot for each campaign map, in campaign order. This is the index that
    // GetEmoPointsRewarded and SetEmoPointsRewarded take.
    m_points.Resize(tables.campaign.Size());
}

void PlayerProgress::Write(ByteVector& buffer) const
{
    WriteProperties(*this, buffer);
}

ReadResult PlayerProgress::Read(ByteReader& reader)
{
    return ReadProperties(reader, *this);
}

bool PlayerProgress::IsTitleUnlocked(int32_t title) const
{
    // The sign test comes before the unsigned cast, so a negative title can never wrap into a
    // large index; it just reads as locked.
    return title >= 0 && static_cast<uint32_t>(title) < m_titles.Size() &&
           m_titles[static_cast<uint32_t>(title)];
}

void PlayerProgress::UnlockTitle(int32_t title)
{
    if (title >= 0 && static_cast<uint32_t>(title) < m_titles.Size())
        m_titles[static_cast<uint32_t>(title)] = true;
}

// Neither the range nor the unlock state is checked here, so any value is stored as the selection.
void PlayerProgress::SelectTitle(int32_t title)
{
    m_titleSelected = true;
    m_selectedTitle = title;
}

bool PlayerProgress::IsLevelUnlocked(int32_t level) const
{
    return level >= 0 && static_cast<uint32_t>(level) < m_levels.Size() &&
           m_levels[static_cast<uint32_t>(level)];
}

void PlayerProgress::UnlockLevel(int32_t level)
{
    if (level >= 0 && static_cast<uint32_t>(level) < m_levels.Size())
        m_levels[static_cast<uint32_t>(level)] = true;
}

uint32_t PlayerProgress::GetEmoPointsRewarded(uint32_t campaignIndex) const
{
    // The slots are signed. A stored negative value, for instance one read from an archive, reads
    // back as 0 rather than as a huge unsigned number.
    return campaignIndex < m_points.Size() && m_points[campaignIndex] > 0
               ? static_cast<uint32_t>(m_points[campaignIndex])
               : 0;
}

void PlayerProgress::SetEmoPointsRewarded(uint32_t campaignIndex, uint32_t points)
{
    if (campaignIndex < m_points.Size())
        m_points[campaignIndex] = static_cast<int32_t>(points);
}

// Adds up the checked getter's result for every campaign map. A map with no reward, or a negative
// stored value, adds 0.
int32_t SumLevelPoints(const PlayerProgress& progress)
{
    int32_t sum = 0;
    for (uint32_t i = 0; i < progress.GetCampaignMapCount(); ++i)
        sum += static_cast<int32_t>(progress.GetEmoPointsRewarded(i));
    return sum;
}
