#pragma once

#include "Core/SharedPtr.h"

class LanguageTextTables;
class UiMovie;

// What the HUD needs of the UI manager it is the face of: whether the
// manager is initialised, a new view of the "gameUI" movie (translated, its
// first frame made, its viewport set over the back buffer), and the text
// tables for the texts the HUD looks up itself.
class HudViewSource
{
public:
    virtual ~HudViewSource() = default;
    virtual bool IsHudReady() const = 0;
    // Null when no view can be made.
    virtual SharedPtr<UiMovie> CreateHudView() = 0;
    // Null before the tables are loaded.
    virtual const LanguageTextTables* GetHudTextTables() const = 0;
};
