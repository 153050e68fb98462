#pragma once

#include "Core/OwnerPtr.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/NullUiMovie.h"
#include "game/ui/UiManager.h"

// Stands in until the UI kit draws: every movie is a NullUiMovie and the HUD
// counts as loaded at once; the text tables are built as the real manager
// builds them.
class NullUiManager final : public UiManager
{
public:
    explicit NullUiManager(CurrentLanguageFunction currentLanguage) : m_currentLanguage(currentLanguage) {}

    bool Init(RenderDevice*) override { return false; }
    SharedPtr<UiMovie> LoadMovie(const char*, bool) override { return SharedPtr<UiMovie>(new NullUiMovie()); }
    void LoadTextTables(const ResourceGroup* group) override
    {
        m_textTables.Reset(new LanguageTextTables(FindLanguageTables(group), m_currentLanguage));
    }
    void LoadHudMovie() override {}
    bool IsHudMovieLoaded() const override { return true; }
    UiMovie* GetHudMovie() override { return nullptr; }
    const LanguageTextTables* GetTextTables() const override { return m_textTables.Get(); }

private:
    CurrentLanguageFunction m_currentLanguage;
    OwnerPtr<LanguageTextTables> m_textTables;
};
