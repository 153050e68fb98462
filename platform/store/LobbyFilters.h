#pragma once

#include "platform/store/LobbyTypes.h"

#include <vector>

namespace Platform
{

// Whether a lobby's data pass every filter. Values compare as unsigned decimal
// numbers ("12" is more than "4"); a missing or non-numeric value fails.
bool PassesLobbyFilters(const LobbyData& data, const std::vector<LobbyFilter>& filters);

} // namespace Platform
