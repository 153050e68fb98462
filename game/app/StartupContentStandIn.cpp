#include "game/app/StartupContentStandIn.h"

#include "Content/ResourceFile.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/GeneralProperties.h"

void StartupContentStandIn::StartLoad(ResourceGroup* group, const String& packageName, RenderDevice* device,
                                      const WeakPtr<ContentLoadListener>& listener)
{
    String path = m_dataFolder.IsEmpty() ? String() : String::ConcatCString(m_dataFolder, "/");
    path.Append(packageName);
    m_relay = SharedPtr<LoadRelay>(new LoadRelay(listener));
    LoadResourceFile(group, path.CStr(), WeakPtr<ResourceFileListener>(m_relay), device);
}

void StartupContentStandIn::LoadRelay::OnResourceFileLoaded(bool loaded)
{
    // A failed load has ended the game through the fatal-error handler.
    if (!loaded)
        return;
    if (const SharedPtr<ContentLoadListener> alive = m_listener.Lock())
        alive->OnContentLoaded();
}

void StartupContentStandIn::Process(const ResourceGroup* group, ProcessedContent& out)
{
    LoadGameRules(group);
    // Fetched by its own type name; an object of another type counts as absent.
    out.cameraSettings =
        ReflectedCast<CameraSettings>(FetchContentObject(group, "CameraSettings", "CameraSettings"));
    out.fogColour = GeneralProperties::GetFogColour();
    out.initialVolumeRatio = GeneralProperties::GetInitialVolumeSettingRatio();
    // Without their keys every game event's archive would be empty, and peers
    // and the match log would read commands back with default values.
    RegisterEventProperties();
}
