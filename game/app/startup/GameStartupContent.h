#pragma once

#include "game/app/startup/StartupContent.h"

#include "Content/ResourceFile.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/WeakPtr.h"

// The game's start-up content: the root package read from the data folder,
// the match's rules and event keys, and the progress subsystem's keys.
class GameStartupContent final : public StartupContent
{
public:
    explicit GameStartupContent(const String& dataFolder) : m_dataFolder(dataFolder) {}

    void StartLoad(ResourceGroup* group, const String& packageName, RenderDevice* device,
                   const WeakPtr<ContentLoadListener>& listener) override;
    void LoadGameRules(const ResourceGroup* group) override;
    void RegisterEventProperties() override;
    void RegisterPlayerProgressProperties() override;
    void RegisterGameSettingsProperties() override;

private:
    // Passes the end of the package's load on to the application's listener.
    class LoadRelay final : public ResourceFileListener
    {
    public:
        explicit LoadRelay(const WeakPtr<ContentLoadListener>& listener) : m_listener(listener) {}
        void OnResourceFileLoaded(bool loaded) override;
        void OnResourceFileProgress(uint32_t recordsRead, uint32_t recordCount) override;

    private:
        WeakPtr<ContentLoadListener> m_listener;
    };

    String m_dataFolder;
    SharedPtr<LoadRelay> m_relay;
};
