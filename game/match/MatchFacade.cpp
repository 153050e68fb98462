/*
 * Implements MatchFacade's constructor and its index-checked accessors. The player slots are sized
 * once at construction and filled by AddPlayer. The board and its one-byte-per-tile gone flags are
 * reset together by SetMapGrid; MarkGoneTiles refills the flags from the tile states, and
 * IsGoneFlagSet and ClearGoneFlag read and clear them by index. The context and the progress
 * reader are held but not owned, and the three timer sounds are made once from the audio object
 * during construction.
 */
#include "game/match/MatchFacade.h"

#include "game/ai/TileGraph.h"
#include "game/match/GameContext.h"
#include "game/match/MatchAiView.h"
#include "game/match/MatchAudio.h"
#include "game/match/ProgressReader.h"

namespace
{
// This is the context's game mode value that IsCampaign treats as the campaign.
constexpr uint32_t kCampaignGameMode = 3;
} // namespace

MatchFacade::MatchFacade(GameContext* context, uint32_t playerCount, MatchAudio& audio,
                         const ProgressReader& progress)
    : m_context(context), m_tileGraph(new TileGraph()), m_progress(progress)
{
    m_players.Resize(playerCount);
    m_clock20Sound = audio.CreateSound1D(MakeStringId("interface_timer_reached_clock20"));
    m_countdownSound = audio.CreateSound1D(MakeStringId("interface_timer_clock10to0"));
    m_cashSound = audio.CreateSound1D(MakeStringId("interface_timer_cashtobank"));
}

MatchFacade::~MatchFacade() = default;

Player* MatchFacade::GetPlayer(uint32_t index) const
{
    return index < m_players.Size() ? m_players[index].Get() : nullptr;
}

Player* MatchFacade::AddPlayer(uint32_t index, const WString& name, int32_t faction, PlayerKind kind,
                               bool onThisMachine, bool roomOwner, int32_t roomSlot)
{
    if (index >= m_players.Size())
        return nullptr;
    m_players[index] = SharedPtr<Player>(
        new Player(static_cast<int32_t>(index), name, faction, kind, onThisMachine, roomOwner, roomSlot));
    return m_players[index].Get();
}

AiExportResult MatchFacade::SetMapGrid(OwnerPtr<MapGrid> grid)
{
    m_mapGrid = static_cast<OwnerPtr<MapGrid>&&>(grid);
    // The flags are cleared before the null check, so a null grid leaves no flags and every
    // IsGoneFlagSet returns false.
    m_goneFlags.Clear();
    SharedPtr<TileGraph> graph(new TileGraph());
    // A null grid still swaps in a new empty graph and returns a default result.
    if (!m_mapGrid)
    {
        m_tileGraph = graph;
        return {};
    }
    // There is one zero flag per tile, so a 4 by 3 board gets 12 flags.
    const uint32_t tileCount = m_mapGrid->GetWidth() * m_mapGrid->GetHeight();
    m_goneFlags.Reserve(tileCount);
    for (uint32_t i = 0; i < tileCount; ++i)
        m_goneFlags.PushBack(0);

    auto nodeTiles = MakeOwned<Vector<uint32_t>>();
    // The graph is built into a local object and stored even when the build fails, so the old
    // graph is always replaced; only a good result hands the node-to-tile index list to the grid.
    const AiExportResult result = BuildTileGraph(*graph, MatchAiView(*this), *nodeTiles);
    if (result.IsOk())
        m_mapGrid->SetNodeTileIndices(static_cast<OwnerPtr<Vector<uint32_t>>&&>(nodeTiles));
    m_tileGraph = graph;
    return result;
}

float MatchFacade::GetGameTime() const
{
    // Without a context the game time is 0.
    return m_context != nullptr ? m_context->GetGameTime() : 0.0f;
}

void MatchFacade::SetRatings(const RatingRecord& before, const RatingRecord& after)
{
    m_ratingBefore = before;
    m_ratingAfter = after;
    m_hasRatings = true;
}

bool MatchFacade::IsCampaign() const
{
    return m_context != nullptr && m_context->GetGameMode() == kCampaignGameMode;
}

void MatchFacade::SetLevelIndex(uint32_t index)
{
    m_levelIndex = index;
    // The value is read when the level is set, so rewards granted later show up only if the index
    // is set again.
    m_emoPointsAtStart = m_progress.GetEmoPointsRewarded(index);
}

void MatchFacade::MarkGoneTiles()
{
    if (!m_mapGrid)
        return;
    for (uint32_t i = 0; i < m_goneFlags.Size(); ++i)
    {
        const Tile* tile = m_mapGrid->TileByIndex(i);
        // A null tile counts as not gone.
        m_goneFlags[i] = tile != nullptr && tile->GetState() == kTileStateGone ? 1 : 0;
    }
}

bool MatchFacade::IsGoneFlagSet(uint32_t tile) const
{
    return tile < m_goneFlags.Size() && m_goneFlags[tile] != 0;
}

void MatchFacade::ClearGoneFlag(uint32_t tile)
{
    // Indices off the board are ignored.
    if (tile < m_goneFlags.Size())
        m_goneFlags[tile] = 0;
}
