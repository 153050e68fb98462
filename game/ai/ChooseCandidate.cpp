/*
 * Sorts the step's candidates best first with a stable sort and treats those beating currentScore
 * as a prefix. The difficulty picks a start index in that prefix, and the behaviour coin may move
 * the pick past copies of the same action list to the next distinct one.
 */
#include "game/ai/ChooseCandidate.h"

#include "game/ai/AIWorld.h"

#include <algorithm>

namespace
{

bool SameActions(const Vector<AiAction>& a, const Vector<AiAction>& b)
{
    if (a.Size() != b.Size())
    {
        return false;
    }
    for (size_t i = 0; i < a.Size(); ++i)
    {
        if (!(a[i] == b[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace

bool BehaviourCoin(int32_t hash)
{
    // One linear step of the hash, read at a single bit, so a given hash always shows the same
    // side.
    const uint32_t draw = static_cast<uint32_t>(hash) * 214013u + 2531011u;
    return (draw & 0x4000u) != 0;
}

int32_t ChooseCandidate(Vector<AiCandidate>& candidates, float currentScore, const AIWorld& world)
{
    const int32_t active = world.GetActivePlayer();
    // An active index outside the slots falls back to difficulty 2, which keeps index 0.
    const int32_t difficulty = active >= 0 && active < kMaxPlayerSlots ? world.Player(active).difficulty : 2;
    const int32_t hash = world.GetBehaviourHash();

    // Equal scores are broken by recording order: the generators record in a fixed
    // order, so the choice depends on the snapshot alone.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const AiCandidate& a, const AiCandidate& b) { return a.score > b.score; });

    const auto count = static_cast<int32_t>(candidates.Size());
    int32_t improving = 0;
    // After the sort the candidates that beat currentScore form a prefix, and improving is its
    // length.
    while (improving < count && candidates[static_cast<size_t>(improving)].score > currentScore)
    {
        ++improving;
    }

    int32_t index = 0;
    if (difficulty == 1)
    {
        // With improving 9, difficulty 1 starts at 2 and difficulty 0 at 7; with improving 0 or 1,
        // difficulty 0 starts at 0.
        index = improving / 4;
    }
    else if (difficulty == 0)
    {
        index = improving <= 1 ? 0 : improving - 2;
    }

    int32_t next = index + 1;
    // Skips every following candidate whose list equals the start's, so a move always changes the
    // actions taken.
    while (next < count && index < count &&
           SameActions(candidates[static_cast<size_t>(next)].actions,
                       candidates[static_cast<size_t>(index)].actions))
    {
        ++next;
    }
    if (next < count && next < improving && BehaviourCoin(hash))
    {
        const float gain = candidates[static_cast<size_t>(index)].score - currentScore;
        const float nextGain = candidates[static_cast<size_t>(next)].score - currentScore;
        // Difficulty 2 moves only when the next gain keeps over 95% of the start's: gain 10 moves
        // to 9.6 but not to 9.4.
        if (gain > 0.0f &&
            (difficulty != 2 || static_cast<double>(nextGain / gain) > static_cast<double>(0.95f)))
        {
            index = next;
        }
    }
    // Also covers an empty vector and a start that does not improve, both giving -1.
    if (index < count && candidates[static_cast<size_t>(index)].score > currentScore)
    {
        return index;
    }
    return -1;
}
