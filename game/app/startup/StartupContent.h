#pragma once

#include "Core/String.h"
#include "Core/WeakPtr.h"

class RenderDevice;
class ResourceGroup;

// Told once the root content package is in.
class ContentLoadListener
{
public:
    virtual ~ContentLoadListener() = default;
    virtual void OnContentLoaded() = 0;
    // Another part of the package is in; the load is still going.
    virtual void OnContentProgress() {}
};

// What the application's start-up content loading asks of the subsystems
// around it: the asynchronous read of the root package, and the rule loads
// and archive-key registrations of the match and progress subsystems that it
// runs among its own steps. The game wires the real ones; tests record them.
class StartupContent
{
public:
    virtual ~StartupContent() = default;
    // Reads the package into the group. The listener is told on the main
    // thread (inside the file system's update) once the whole package is in,
    // unless it is gone by then; a package that cannot be read ends the game
    // with a fatal error.
    virtual void StartLoad(ResourceGroup* group, const String& packageName, RenderDevice* device,
                           const WeakPtr<ContentLoadListener>& listener) = 0;
    // The game rules and level tables (fatal when they cannot be played with).
    virtual void LoadGameRules(const ResourceGroup* group) = 0;
    // The archive keys of the game events.
    virtual void RegisterEventProperties() = 0;
    // The archive keys of the player's progress and of the game settings.
    virtual void RegisterPlayerProgressProperties() = 0;
    virtual void RegisterGameSettingsProperties() = 0;
};
