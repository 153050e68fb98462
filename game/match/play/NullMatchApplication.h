#pragma once

#include "game/match/play/MatchApplication.h"
#include "game/match/play/NullMatchMenu.h"
#include "game/match/play/NullMatchOnline.h"
#include "game/match/turns/RoomSettings.h"

// What a match reaches while it has no application (before it is started, or
// started without one): every request is ignored, nothing is pressed, and
// the menu and online service are their null versions.
class NullMatchApplication final : public MatchApplication
{
public:
    void SetAiTimeLimit(float) override {}
    void SetJoinOnHold(bool) override {}
    void ReturnToMainMenu() override {}
    void ReturnToGameRoom(OwnerPtr<RoomSettings>) override {}
    void GoToCampaign() override {}
    void GoToCredits() override {}
    void GoToTutorialMenu() override {}
    void StartLevel(uint32_t) override {}
    bool IsRemoteLoggingEnabled() const override { return false; }
    const String& GetRemoteLogHost() const override { return m_noHost; }
    const ResourceGroup* GetResourceGroup() const override { return nullptr; }
    bool IsInputActionPressed(uint32_t) const override { return false; }
    bool IsInputActionReleased(uint32_t) const override { return false; }
    MatchMenu& GetMatchMenu() override { return m_menu; }
    MatchOnline& GetMatchOnline() override { return m_online; }

private:
    String m_noHost;
    NullMatchMenu m_menu;
    NullMatchOnline m_online;
};
