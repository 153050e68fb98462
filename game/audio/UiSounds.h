#pragma once

#include <cstdint>

#include "Core/String.h"

struct Vector3;

// The front end's one-shot feedback sounds. Each call finds the record of the
// sound's name, makes a sound object for it, plays it once and lets go of it.

// The number of menu sounds; PlayMenuSound plays nothing for a higher index.
constexpr uint32_t kMenuSoundCount = 11;

// The name of menu sound `index`, or null past the table.
const char* GetMenuSoundName(uint32_t index);

// Plays menu sound `index` (0 "menu_back", 1 "menu_forward", 2
// "menu_set_option", 3 "menu_move_cursor", 4 "menu_player_set_ready", 5
// "menu_player_unset_ready", 6 "menu_error", 7 "menu_show_pause_menu", 8
// "menu_hide_pause_menu", 9 "menu_cannot", 10 "menu_select"); nothing without
// its record. Returns the play id, 0 when nothing plays.
uint32_t PlayMenuSound(uint32_t index);

// A one-shot 2D sound by its record's name (interface sounds such as the
// tutorial's); nothing without its record. Returns the play id, 0 when
// nothing plays.
uint32_t PlayNamedSound1D(const char* name);

// "menu_<faction>_ready" of a game-room character: 1 empire, 2 kangaroo, 3
// cartel, 4 pirates; 0 and anything else empire. Nothing without its record.
uint32_t PlayReadySound(int32_t character);
const char* GetReadySoundName(int32_t character);

// The build menu's purchase sound: 0 and 1 an object, 2 a unit, 3 a taxi and
// 4 a shell (these two under "GameWorld", whatever their record's kind);
// above 4, or without its record, nothing.
uint32_t PlayPurchaseSound(uint32_t kind);
uint32_t PlayBuyObjectSound();

// The 3D sound of a build on a tile of a faction (0 kangaroo, 1 empire, 2
// pirates, 3 cartel; any other faction has no prefix): "_structure_build",
// or for kind 2 (soldiers) "_unit_build_more" when the tile already holds
// soldiers and "_unit_build" when it does not. Nothing without its record.
String GetBuildSoundName(int32_t faction, uint32_t kind, bool tileHasSoldiers);
uint32_t PlayBuildSound(int32_t faction, uint32_t kind, bool tileHasSoldiers, const Vector3& position);
