/*
 * Searches the pages in stored order, so with repeated keys the earliest page wins.
 */
#include "game/online/LeaderboardView.h"

const LeaderboardPage* LeaderboardView::FindPage(int32_t key) const
{
    for (const LeaderboardPage& page : pages)
    {
        if (page.key == key)
            return &page;
    }
    return nullptr;
}
