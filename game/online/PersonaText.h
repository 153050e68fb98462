#pragma once

#include "Core/WString.h"

#include <string>

// A persona name as the store hands it (UTF-8) in the wide text the screens
// show, cut as every peer cuts it.
WString WidenPersonaName(const std::string& name);
