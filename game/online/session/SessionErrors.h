#pragma once

#include <cstdint>

// The errors of the player's online room, as the relay's Error signal
// carries them; SessionErrorText gives their English texts for the log.
enum SessionError : uint32_t
{
    kSessionErrorSignIn = 0,
    kSessionErrorCreateFailed = 1,
    kSessionErrorJoinFailed = 2,
    kSessionErrorJoinDisallowed = 3,
    kSessionErrorKicked = 4,
    kSessionErrorSignedOut = 5,
    kSessionErrorRoomClosed = 6,
    kSessionErrorMatchingInit = 7,
    kSessionErrorSearchFailed = 8,
    kSessionErrorHandshakeUpload = 9,
    kSessionErrorNetworkFailure = 10,
    kSessionErrorSignInDisallowed = 11,
};

// The code's text; empty for codes outside 0-11.
const char* SessionErrorText(uint32_t code);
