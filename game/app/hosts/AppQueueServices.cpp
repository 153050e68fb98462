/*
 * Gives matchmaking the player's display name, selected title and a fresh random seed, each read
 * from the global platform and profile functions on every call.
 */
#include "game/app/hosts/AppQueueServices.h"

#include "game/app/system/PlatformServices.h"
#include "game/match/turns/RoomMember.h"
#include "game/progress/ProfileManager.h"

WString AppQueueServices::GetPlayerName()
{
    WString name;
    ::GetPlayerDisplayName(name);
    return name;
}

int32_t AppQueueServices::GetPlayerTitle()
{
    // The title starts as kNoTitle, which is the value returned if the profile lookup leaves it
    // unchanged.
    int32_t title = RoomMember::kNoTitle;
    GetProfileSelectedTitle(title);
    return title;
}

uint32_t AppQueueServices::DrawMatchSeed()
{
    return ::GetRandomSeed();
}
