#pragma once

#include "game/frontend/GameRoomHost.h"
#include "game/frontend/PostGameHost.h"
#include "game/online/service/OfflineOnlineService.h"

class AppFacade;

// The game room's and the post-game pages' view of the application: the
// player's profile and maps, the rules' countdown and day length, the match
// launcher and installation, the running match and its titles. Online play
// does not exist yet: nothing is published or sent. The world view has no
// notification queue yet and the achievements no store: nothing waits.
class AppGameRoomHost final : public GameRoomHost, public PostGameHost
{
public:
    AppGameRoomHost(AppFacade& app, MatchLauncher& launcher) : m_app(app), m_launcher(launcher) {}

    WString GetPlayerDisplayName() override;
    bool GetSelectedTitle(int32_t& title) override;
    bool IsProfileSaving() override;
    void SetJoinOnHold(bool hold) override;
    Vector<int32_t> ListMaps(int32_t amount) override;
    // Without a profile every room map of the size may be played.
    Vector<int32_t> ListUnlockedMaps(int32_t amount) override;
    WString GetMapHelpText(int32_t level) override;
    WString GetLocalizedText(const String& key, const TextReplacements& replacements) override;
    float GetCountdownDuration() override;
    float GetDayNightCycleDuration() override;
    uint32_t GetRandomSeed() override;
    MatchLauncher& GetMatchLauncher() override { return m_launcher; }
    void InstallMatch(OwnerPtr<GameContext> match) override;
    RoomDataPublisher& GetRoomPublisher() override { return Online(); }
    void SendMatchStart(const ByteVector& bytes) override { Online().SendMatchStart(bytes); }
    void LeaveOnlineRoom() override { Online().LeaveRoom(); }
    void ReturnToMainMenu() override;

    GameContext* GetPlayState() override;
    bool IsNotificationPending() override;
    bool IsAchievementManagerBusy() override;
    WString GetPlayerTitleText(GameContext& match, const Player& player) override;
    void HideMatchInterface() override;
    ProgressWriter* GetProgressWriter() override;
    OnlineService& GetOnlineService() override { return Online(); }

private:
    // The application's online service; an offline one before it exists.
    OnlineService& Online();

    AppFacade& m_app;
    MatchLauncher& m_launcher;
    OfflineOnlineService m_offline;
};
