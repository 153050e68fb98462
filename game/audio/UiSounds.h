#pragma once

#include <cstdint>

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
