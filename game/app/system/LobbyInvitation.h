#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/String.h"

// A lobby invitation reaches the game as "connect_lobby" on its command line;
// a copy started while another runs hands it over as the message
// "connect_lobby=<id>" (see SingleInstance.h).

// A lobby id as text: decimal digits only (no sign, blank or anything after
// them), at most 20 of them, within 64 bits and not 0 (0 names no lobby).
bool ReadLobbyId(const char* text, uint64_t& lobby);

// The message that hands the invitation to lobby over to the running copy.
String WriteLobbyInvitation(uint64_t lobby);

// Reads a message from another copy: true, with the lobby, when it is an
// invitation with a valid id; false for anything else.
bool ReadLobbyInvitation(const char* message, size_t length, uint64_t& lobby);
