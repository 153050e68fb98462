/*
 * Maps each session error code to a fixed English text, using the code directly as the table
 * index.
 */
#include "game/online/session/SessionErrors.h"

namespace
{
const char* const kTexts[] = {
    "Sign in failed.",        "Game room create failed.",
    "Join failed.",           "Join disallowed.",
    "Kicked from game room.", "Signed out.",
    "Game room closed.",      "Matching initialise failed.",
    "Search failed.",         "Handshake upload failed.",
    "Network failure.",       "Sign in disallowed.",
};
} // namespace

const char* SessionErrorText(uint32_t code)
{
    // A code at or past the table's twelve entries, for example 12, returns an empty string
    // instead of reading beyond the table.
    return code < sizeof(kTexts) / sizeof(kTexts[0]) ? kTexts[code] : "";
}
