#include "game/app/startup/GameStartupContent.h"

#include "Content/ResourceFile.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/rules/GameRules.h"
#include "game/progress/GameSettings.h"
#include "game/progress/PlayerProgress.h"

void GameStartupContent::StartLoad(ResourceGroup* group, const String& packageName, RenderDevice* device,
                                   const WeakPtr<ContentLoadListener>& listener)
{
    String path = m_dataFolder.IsEmpty() ? String() : String::ConcatCString(m_dataFolder, "/");
    path.Append(packageName);
    m_relay = SharedPtr<LoadRelay>(new LoadRelay(listener));
    LoadResourceFile(group, path.CStr(), WeakPtr<ResourceFileListener>(m_relay), device);
}

void GameStartupContent::LoadRelay::OnResourceFileLoaded(bool loaded)
{
    // A failed load has ended the game through the fatal-error handler.
    if (!loaded)
        return;
    if (const SharedPtr<ContentLoadListener> alive = m_listener.Lock())
        alive->OnContentLoaded();
}

void GameStartupContent::LoadRelay::OnResourceFileProgress(uint32_t, uint32_t)
{
    if (const SharedPtr<ContentLoadListener> alive = m_listener.Lock())
        alive->OnContentProgress();
}

void GameStartupContent::LoadGameRules(const ResourceGroup* group)
{
    ::LoadGameRules(group);
}

void GameStartupContent::RegisterEventProperties()
{
    // Without their keys every game event's archive would be empty, and peers
    // and the match log would read commands back with default values.
    ::RegisterEventProperties();
}

void GameStartupContent::RegisterPlayerProgressProperties()
{
    ::RegisterPlayerProgressProperties();
}

void GameStartupContent::RegisterGameSettingsProperties()
{
    ::RegisterGameSettingsProperties();
}
