#pragma once

#include "fakes/RecordingUiMovie.h"
#include "game/ui/UiManager.h"

#include <string>
#include <vector>

// A UI manager whose movies are recording movies; it keeps each one it hands
// out and the names asked for.
class RecordingMovieUiManager final : public UiManager
{
public:
    bool Init(RenderDevice*) override { return true; }
    SharedPtr<UiMovie> LoadMovie(const char* name, bool) override
    {
        names.push_back(name);
        auto* movie = new RecordingUiMovie();
        movies.push_back(movie);
        return SharedPtr<UiMovie>(movie);
    }
    void LoadTextTables(const ResourceGroup*) override {}
    void LoadHudMovie() override {}
    bool IsHudMovieLoaded() const override { return true; }
    UiMovie* GetHudMovie() override { return nullptr; }
    const LanguageTextTables* GetTextTables() const override { return nullptr; }

    // Kept alive by their owners, not by the manager.
    std::vector<RecordingUiMovie*> movies;
    std::vector<std::string> names;
};
