#pragma once

#include "Core/SharedPtr.h"
#include "game/ui/UiMovie.h"

class RenderDevice;
class ResourceGroup;

// The bridge to the UI kit as the application shell uses it: initialised on
// the render device at start-up, it loads movies, the text tables of the
// content and, during start-up, the in-game HUD movie. The UI subsystem
// implements it.
class UiManager
{
public:
    virtual ~UiManager() = default;
    virtual void Init(RenderDevice* device) = 0;
    virtual SharedPtr<UiMovie> LoadMovie(const char* path, bool flag) = 0;
    virtual void LoadTextTables(const ResourceGroup* group) = 0;
    // Starts loading the HUD movie "gameUI"; IsHudLoaded says when all of it is in.
    virtual void StartHudLoad() = 0;
    virtual bool IsHudLoaded() const = 0;
    // The HUD movie once loaded, else null.
    virtual UiMovie* GetHudMovie() = 0;
};

// Stands in until the UI subsystem exists: every movie is a NullUiMovie and
// the HUD counts as loaded at once.
class NullUiManager final : public UiManager
{
public:
    void Init(RenderDevice*) override {}
    SharedPtr<UiMovie> LoadMovie(const char*, bool) override { return SharedPtr<UiMovie>(new NullUiMovie()); }
    void LoadTextTables(const ResourceGroup*) override {}
    void StartHudLoad() override {}
    bool IsHudLoaded() const override { return true; }
    UiMovie* GetHudMovie() override { return nullptr; }
};
