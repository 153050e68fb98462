#include "game/app/hosts/AppQueueServices.h"

#include "game/app/system/PlatformServices.h"
#include "game/match/turns/RoomMember.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"

WString AppQueueServices::GetPlayerName()
{
    WString name;
    ::GetPlayerDisplayName(name);
    return name;
}

int32_t AppQueueServices::GetPlayerTitle()
{
    ProfileManager* profile = GetProfileManager();
    const PlayerProgress* progress = profile != nullptr ? profile->GetProgress() : nullptr;
    return progress != nullptr && progress->HasTitleSelected() ? progress->GetSelectedTitle()
                                                               : RoomMember::kNoTitle;
}

uint32_t AppQueueServices::DrawMatchSeed()
{
    return ::GetRandomSeed();
}
