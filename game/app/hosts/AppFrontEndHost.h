/*
 * Gives the front-end pages one host that holds the application facade by reference and four
 * sub-hosts as plain pointers. The pointers start null and are set later through the setters. Each
 * getter returns whatever was last set, so a page asking before its host is wired gets null.
 */
#pragma once

#include "game/frontend/FrontEndHost.h"

class AppFacade;

// The front-end pages' view of the application.
class AppFrontEndHost final : public FrontEndHost
{
public:
    explicit AppFrontEndHost(AppFacade& app) : m_app(app) {}

    void RequestExit() override;
    int32_t GetStatsResult() const override;
    void SetJoinOnHold(bool hold) override;
    bool IsInMatch() const override;
    GameContext* GetPlayState() override;
    void GoToCampaign() override;
    void StartLevel(uint32_t tutorialIndex) override;
    WString GetPlayerDisplayName() const override;
    ProfileManager* GetProfile() override;
    WString GetLocalizedText(const String& key, const TextReplacements& replacements) override;
    int32_t GetLanguageId() const override;
    GameRoomHost* GetGameRoomHost() override { return m_room; }
    ScoreboardsHost* GetScoreboardsHost() override { return m_scoreboards; }
    PostGameHost* GetPostGameHost() override { return m_postGame; }
    SettingsHost* GetSettingsHost() override { return m_settings; }
    Hud* GetHud() override;
    GameRoomSession* GetGameRoomSession() override;
    OnlineService* GetOnlineService() override;
    uint64_t GetLobbyToJoin() const override;
    // Stores the pointer without taking ownership; the settings host must outlive this host or be
    // replaced first.
    void SetSettingsHost(SettingsHost* settings) { m_settings = settings; }
    // The room and post-game hosts are wired together in one call.
    void SetRoomPagesHosts(GameRoomHost* room, PostGameHost* postGame)
    {
        m_room = room;
        m_postGame = postGame;
    }
    void SetScoreboardsHost(ScoreboardsHost* scoreboards) { m_scoreboards = scoreboards; }

private:
    // The facade must outlive this host, since every forwarding call goes through it.
    AppFacade& m_app;
    GameRoomHost* m_room = nullptr;
    PostGameHost* m_postGame = nullptr;
    SettingsHost* m_settings = nullptr;
    ScoreboardsHost* m_scoreboards = nullptr;
};
