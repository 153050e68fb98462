#pragma once

#include "game/app/MatchFactory.h"
#include "game/app/match/AppMatchPresentation.h"
#include "game/match/play/PlayStateServices.h"
#include "game/match/turns/MatchLauncher.h"

// Makes the play states of the application's matches: a tutorial level's
// match (through the tutorial's room), an online match from a game room's
// start record, and any match a room was built for (MatchLauncher). Each play
// state gets the services given here and reaches the application it was made
// for. A match whose room or level cannot be set up, or that is asked for
// before the level tables are loaded, is not handed out.
class PlayStateFactory final : public MatchFactory, public MatchLauncher
{
public:
    // A services entry left null takes the play state's null version (no
    // sound, no HUD, no profile), but for the presentation, which is the
    // application's own.
    explicit PlayStateFactory(const PlayStateServices& services = {}) : m_services(services)
    {
        if (m_services.presentation == nullptr)
            m_services.presentation = &m_presentation;
        m_presentation.SetMatchAudio(m_services.audio);
    }

    PlayStateFactory(const PlayStateFactory&) = delete;
    PlayStateFactory& operator=(const PlayStateFactory&) = delete;

    // The application the matches are made for: its planners, HUD, input and
    // world views. A room's match is made through MatchLauncher, which names
    // no application, so the application is given once, before any room
    // starts; CreateLevelMatch and CreateRoomMatch give it too.
    void UseApplication(AppFacade& app);

    // The tutorial match of levelIndex (the application starts levels by
    // their tutorial index).
    OwnerPtr<GameContext> CreateLevelMatch(AppFacade& app, uint32_t levelIndex) override;
    // The online match of a started room; the room settings stay with start.
    OwnerPtr<GameContext> CreateRoomMatch(AppFacade& app, const MatchStartInfo& start,
                                          const GameModeRecord& mode) override;
    // The general rules' day-night cycle; 0 before the rules are loaded.
    float GetDayNightCycleDuration() const override;
    void ReleaseUi() override { m_presentation.SetHud(nullptr); }
    // The matches made from now on have their local persons' turns played by
    // the expert planner (PlayStateServices::computerPlaysLocalTurns).
    void SetComputerPlaysLocalTurns(bool on) { m_services.computerPlaysLocalTurns = on; }
    // The world views of the matches made here.
    WorldViewAccess& GetWorldViews() { return m_presentation.GetWorldViews(); }

    WString GetPlayerDisplayName() override;
    // The key's text in the player's language through the UI manager's text
    // tables; empty before they are loaded and for a key they lack.
    WString GetLocalizedText(const String& key) override;
    // The title the profile's player shows; false when none is selected.
    bool GetSelectedTitle(int32_t& title) override;
    OwnerPtr<GameContext> CreateMatch(const RoomSettings& room, const PlayerOrder& order, uint32_t localSlot,
                                      const GameModeRecord& mode, bool isHost, uint32_t seedLow,
                                      uint32_t seedHigh, uint32_t hostSlot, uint32_t levelIndex,
                                      uint32_t showCampaignStory) override;

private:
    AppMatchPresentation m_presentation;
    PlayStateServices m_services;
    // The application the match being made is for.
    MatchApplication* m_app = nullptr;
    AppFacade* m_facade = nullptr;
};
