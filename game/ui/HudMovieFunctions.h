#pragma once

namespace Platform
{
class UiKit;
}

// Registers the functions of the "gameUI" movie with the kit: what the HUD
// invokes on the movie (tile figures, indicators, player panels, timer,
// action frame, popups, tutorial elements, arrow), written over the movie's
// display tree.
void RegisterHudMovieFunctions(Platform::UiKit& kit);
