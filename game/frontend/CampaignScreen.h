#pragma once

#include <cstdint>

#include "Core/String.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/ButtonState.h"
#include "game/ui/MenuPage.h"

class CampaignMap;
class FrontEndHost;
class GameRoomHost;
class KitMenuManager;
class PlayerProgress;
class UiMovie;
struct GameModeRecord;
struct PlayerOrder;
struct RoomSettings;

// The campaign map: four faction campaigns of six levels, one campaign shown
// at a time. A level is open once the player's emo points reach what it
// requires; clicking an open map starts its match with the story's
// introduction still to be shown. A player who has never played is offered
// the tutorial first.
class CampaignScreen final : public MenuPage
{
public:
    static constexpr uint32_t kCampaignCount = 4;
    static constexpr uint32_t kLevelsPerCampaign = 6;

    CampaignScreen(KitMenuManager& menu, FrontEndHost& host, GameRoomHost& room);

    void Enter() override;
    void Leave() override;
    void Update() override;

private:
    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);
    void OnMapReleased(const String& buttonName);
    void ShowCampaign(uint32_t campaign);
    void OfferTutorial();
    void StartCampaignLevel(uint32_t level);
    void Back();
    PlayerProgress* GetProgress();
    uint32_t TotalEmoPoints();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    GameRoomHost& m_room;
    uint32_t m_furthestLevel = 0;
    bool m_waiting = false;
    PageListeners m_listeners;
    uint32_t m_campaign = 0;
    ButtonState m_previous;
    ButtonState m_next;
    // Whether the tutorial offer's dialog is up.
    bool m_offering = false;
};

// The campaign level the campaign page started last (it opens on that
// level's campaign again), or -1 before any.
int32_t GetLastStartedCampaignLevel();
void SetLastStartedCampaignLevel(int32_t level);

// The last level of the unbroken run of open levels from level 0 with this
// many emo points; 0 when level 0 is locked or there is no campaign.
uint32_t FindLastUnlockedCampaignLevel(uint32_t totalEmoPoints);

// The turn-time code of a campaign level: levels 0-5 no limit, 6-11 90 s,
// 12-17 75 s, 18 on 60 s.
int32_t CampaignTurnTimeLimit(uint32_t level);

// The level number of a map button ("map" followed by 1-24), or 0 for any
// other name.
uint32_t ParseMapButtonNumber(const String& name);

// The room, player order, local slot and look of a campaign level's match:
// the level's seats in order, the player at the person's seat and computer
// players of the seats' difficulties at the others. False when the record has
// no level map or a seat count the room cannot hold.
bool MakeCampaignRoom(const CampaignMap& record, uint32_t level, GameRoomHost& host, RoomSettings& room,
                      PlayerOrder& order, uint32_t& localSlot, GameModeRecord& mode);
