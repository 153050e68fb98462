/*
 * Collects the non-null players of the match and stable-sorts them, players still in before
 * removed ones, and removed ones by ascending place.
 */
#include "game/online/ratings/FinishingOrder.h"

#include "game/match/board/Player.h"
#include "game/match/turns/MatchFacade.h"

#include <algorithm>

Vector<Player*> PlayersInFinishingOrder(const MatchFacade& match)
{
    Vector<Player*> players;
    for (const SharedPtr<Player>* it = match.PlayersBegin(); it != match.PlayersEnd(); ++it)
        if (*it)
            players.PushBack(it->Get());
    std::stable_sort(players.begin(), players.end(),
                     [](const Player* a, const Player* b)
                     {
                         if (a->IsRemoved() != b->IsRemoved())
                             return !a->IsRemoved();
                         // Two players still in compare equal, so they never swap. Two removed
                         // players with the same place also compare equal.
                         return a->IsRemoved() && a->GetPlace() < b->GetPlace();
                     });
    return players;
}
