#pragma once

#include <cstddef>
#include <string>

namespace Platform
{

// The longest persona name, in UTF-16 units, as every peer shows it.
constexpr size_t kMaxPersonaNameUnits = 64;

// A UTF-8 name cut to at most 64 UTF-16 units without splitting a character.
std::string CutPersonaName(const std::string& name);

} // namespace Platform
