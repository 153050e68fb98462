#pragma once

#include "game/app/StartupContent.h"

#include "Content/ResourceFile.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/WeakPtr.h"

// Stands in for the full start-up content processing until the scene,
// collision, particle, post-effect and audio subsystems exist: it loads the
// root package from the data folder, then the game rules and level tables
// (fatal when they cannot be played with), the camera settings and the fog
// colour, and registers the game events' archive keys. The game scene, collision shapes, arrow resources, fog
// and post-effect textures are not made yet.
class StartupContentStandIn final : public StartupContent
{
public:
    explicit StartupContentStandIn(const String& dataFolder) : m_dataFolder(dataFolder) {}

    void StartLoad(ResourceGroup* group, const String& packageName, RenderDevice* device,
                   const WeakPtr<ContentLoadListener>& listener) override;
    void Process(const ResourceGroup* group, ProcessedContent& out) override;

private:
    // Passes the end of the package's load on to the application's listener.
    class LoadRelay final : public ResourceFileListener
    {
    public:
        explicit LoadRelay(const WeakPtr<ContentLoadListener>& listener) : m_listener(listener) {}
        void OnResourceFileLoaded(bool loaded) override;

    private:
        WeakPtr<ContentLoadListener> m_listener;
    };

    String m_dataFolder;
    SharedPtr<LoadRelay> m_relay;
};
