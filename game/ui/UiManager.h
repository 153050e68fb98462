#pragma once

#include "Core/SharedPtr.h"
#include "game/ui/UiMovie.h"

class Hud;
class LanguageTextTables;
class RenderDevice;
class ResourceGroup;

// The one bridge to the UI kit: initialised on the render device at
// start-up, it loads movies by relative name ("menu\\menu"), builds the text
// tables of the content through which every movie's texts are translated,
// and during start-up loads the in-game HUD movie. It draws nothing itself:
// each movie is advanced and displayed by its owner. Main thread only.
class UiManager
{
public:
    virtual ~UiManager() = default;
    // Sets up drawing on the device. False when the kit cannot draw there:
    // movies still load and run but draw nothing.
    virtual bool Init(RenderDevice* device) = 0;
    // A new view of the movie, advanced to its first frame with a clear
    // background; an empty movie (IsLoaded false) when the file is missing
    // or damaged. The flag is accepted and ignored.
    virtual SharedPtr<UiMovie> LoadMovie(const char* name, bool flag = false) = 0;
    // Builds the text tables from the group's string tables; movies loaded
    // from then on show their texts translated.
    virtual void LoadTextTables(const ResourceGroup* group) = 0;
    // Starts loading the HUD movie "gameUI"; IsHudMovieLoaded says when all
    // of it is in.
    virtual void LoadHudMovie() = 0;
    virtual bool IsHudMovieLoaded() const = 0;
    // The HUD movie view once made, else null.
    virtual UiMovie* GetHudMovie() = 0;
    // The text tables; null before LoadTextTables.
    virtual const LanguageTextTables* GetTextTables() const = 0;
    // The in-game HUD, the manager's face in a match; null when it has none.
    virtual Hud* GetHud() { return nullptr; }
};
