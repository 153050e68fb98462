/*
 * Both registrations have empty bodies, so calling them registers no archive keys.
 */
#include "game/app/ProgressProperties.h"

void RegisterPlayerProgressProperties() {}

void RegisterGameSettingsProperties() {}
