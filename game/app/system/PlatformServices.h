#pragma once

#include "Core/String.h"
#include "Core/WString.h"

#include <cstdint>

namespace Platform
{
class OnlinePlatform;
class Store;
} // namespace Platform

// Small services between the game and the system: the store (who plays, in
// which language), thread start-up, a random seed and debugger output. All run
// on the main thread except the body of a started thread.

// Language ids of the game's texts.
constexpr int kLanguageEnglish = 1;
constexpr int kLanguageFrench = 2;
constexpr int kLanguageGerman = 3;
constexpr int kLanguageSpanish = 4;

// Starts the store for the local user. The persona name and language settings
// come from the environment (VANTORR_PERSONA_NAME, VANTORR_LANGUAGE) until the
// settings file carries them. Fatal 2000 when the store cannot start (the
// message names what failed), 2002 when it gives no user.
void InitStore();
// Ends the store's pending requests and shuts it down.
void ShutdownStore();
bool IsStoreStarted();
// The running store; null before InitStore and after ShutdownStore.
Platform::Store* GetStore();
// Tests: use this store instead (null to go back).
void SetStoreForTesting(Platform::Store* store);
// The peer transport and lobby service of online play, started with the
// store; null when they could not start (the log says why) or outside it.
Platform::OnlinePlatform* GetOnlinePlatform();

// 1 English, 2 French, 3 German, 4 Spanish from the store's game language
// ("english", "french", "german", "spanish", exact and case-sensitive); 1 for
// any other language and while no store runs.
int GetLanguageId();
int LanguageIdFromName(const String& language);

// The store's persona name as wide text; the system user name when that is
// empty.
void GetPlayerDisplayName(WString& out);

// A seed that differs from run to run: the low 32 bits of the monotonic clock
// in nanoseconds, else the calendar time.
uint32_t GetRandomSeed();

// Runs entry(argument) on a new, detached thread with a 64 KB stack (more in
// sanitizer builds); priority 0 is normal, below 0 runs behind the main
// thread. The name shows in debuggers. Returns the thread's id, 0 on failure.
// A thread that must be joined is held in a Platform::Thread instead.
using ThreadEntry = void (*)(void* argument);
constexpr size_t kThreadStackSize = 0x10000;
uint64_t StartThread(const String& name, ThreadEntry entry, void* argument, int priority);

// The separator between a UI movie's folder and its name: a backslash, as the
// movie names are written.
void MakePathSeparator(String& out);

// Writes the text to the debugger output (standard error).
void DebugOutput(const char* text);
