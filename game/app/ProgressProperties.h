#pragma once

// The archive keys of the player's progress record and of the game settings
// record. Both records belong to the progress subsystem, which is not built
// yet: until it is, these register nothing.
void RegisterPlayerProgressProperties();
void RegisterGameSettingsProperties();
