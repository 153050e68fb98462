#pragma once

#include <cstdint>

class String;

// What one of the build panel's items costs (per walker and per shell for
// the counting items), read from the rule objects; -1 for a button that
// buys nothing (harvest, move, fire) or is not a build item.
int32_t BuildItemPrice(const String& buttonName);
