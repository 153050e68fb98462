#pragma once

#include <cstdint>

#include "Core/String.h"

// The achievements the menus call trophies: 13 of them, ids 0 to 12.
constexpr int32_t kTrophyCount = 13;

// The key name of trophy 0-11 ("ManualOverrideTrophy", ...); empty for
// trophy 12, which has no keys of its own, and for any other id.
const char* GetTrophyName(int32_t id);
// "Button_" / "Desc_" followed by the trophy's key name.
String MakeTrophyLabel(int32_t id);
String MakeTrophyDescLabel(int32_t id);
