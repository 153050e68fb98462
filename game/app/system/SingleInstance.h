#pragma once

#include <cstdint>

// The game runs once per user. The first copy holds the lock for the life of
// the process; a later copy asks it to come to the front, hands it the lobby
// invitation it was started with, if any, and then leaves.

// The name of the lock, as other tools may look for it.
constexpr const char* kSingleInstanceName = "VantorrUniqueMutex";

// Takes the lock in the game's data folder (the user's runtime folder when
// there is none). False when another copy holds it: that copy has then been
// asked to come forward and, when lobbyToHandOver is not 0, to join that
// lobby; the caller ends with exit status 0. When the lock cannot be made at
// all, the game runs anyway (true) and says so on standard error.
bool ClaimSingleInstance(uint64_t lobbyToHandOver = 0);

// What the running copy does when a later copy asks it to come forward: the
// window layer restores and raises a full-screen window and shows a windowed
// one (see Platform::RaiseActionFor).
using RaiseRequestHandler = void (*)(void* user);
void SetRaiseRequestHandler(RaiseRequestHandler handler, void* user);

// What the running copy does with a lobby invitation a later copy handed
// over (after the raise handler). A message that is not a well-formed
// invitation reaches neither handler; it is logged and ignored.
using LobbyJoinHandler = void (*)(void* user, uint64_t lobby);
void SetLobbyJoinHandler(LobbyJoinHandler handler, void* user);

// Takes the requests that arrived since the last call; once per frame.
void PollRaiseRequests();

// Lets the lock go (for tests; the game keeps it until the process ends).
void ReleaseSingleInstance();
