/*
 * Owns the process-wide local store and online platform in file globals. InitStore creates and
 * starts them, ShutdownStore deletes them, and the getters read them. A test store, once set,
 * takes precedence over the local one in every getter built on GetStore. The other functions are
 * small platform helpers for the language, the player's name, random seeds, threads and debug
 * output.
 */
#include "game/app/system/PlatformServices.h"

#include "Core/FatalError.h"
#include "platform/os/Thread.h"
#include "platform/os/UserFolders.h"
#include "platform/os/Utf8Text.h"
#include "platform/store/LocalStore.h"
#include "platform/store/OnlinePlatform.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

namespace
{

Platform::LocalStore* g_localStore = nullptr;
Platform::OnlinePlatform* g_onlinePlatform = nullptr;
Platform::Store* g_testStore = nullptr;

// The variable's value; empty when it is not set.
const char* Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

void InitStore()
{
    // Created once; a later call reuses the same object and starts it again.
    if (g_localStore == nullptr)
        g_localStore = new Platform::LocalStore();
    Platform::StoreOptions options;
    options.personaName = Environment("VANTORR_PERSONA_NAME");
    options.language = Environment("VANTORR_LANGUAGE");
    // A failed start and a user id of 0 go to the fatal-error handler, with the codes that
    // ClassifyFatalError maps to the store and logon labels.
    if (g_localStore->Start(options) != Platform::StoreStartResult::Ok)
    {
        FatalError(2000, g_localStore->GetError().c_str());
        return;
    }
    if (g_localStore->GetUserId() == 0)
    {
        FatalError(2002, "The store has no user.");
        return;
    }
    // Online play is optional: if it fails to start, the reason is logged, the object is deleted
    // and GetOnlinePlatform stays null while the game goes on.
    auto* online = new Platform::OnlinePlatform();
    std::string error;
    if (online->Start(g_localStore->GetUserFolder(), g_localStore->GetUserId(),
                      g_localStore->GetPersonaName(), error))
        g_onlinePlatform = online;
    else
    {
        std::fprintf(stderr, "Online play is unavailable: %s\n", error.c_str());
        delete online;
    }
}

void ShutdownStore()
{
    // Deleted in the reverse order of creation, and each pointer is cleared, so a second call
    // deletes nothing.
    delete g_onlinePlatform;
    g_onlinePlatform = nullptr;
    delete g_localStore;
    g_localStore = nullptr;
}

bool IsStoreStarted()
{
    return GetStore() != nullptr;
}

Platform::Store* GetStore()
{
    if (g_testStore != nullptr)
        return g_testStore;
    // A local store that exists but has not started counts as no store.
    return g_localStore != nullptr && g_localStore->IsStarted() ? g_localStore : nullptr;
}

void SetStoreForTesting(Platform::Store* store)
{
    g_testStore = store;
}

Platform::OnlinePlatform* GetOnlinePlatform()
{
    return g_onlinePlatform;
}

int LanguageIdFromName(const String& language)
{
    if (language == "english")
        return kLanguageEnglish;
    if (language == "french")
        return kLanguageFrench;
    if (language == "german")
        return kLanguageGerman;
    if (language == "spanish")
        return kLanguageSpanish;
    // Any other name, including an empty one, gives English.
    return kLanguageEnglish;
}

int GetLanguageId()
{
    const Platform::Store* store = GetStore();
    return store != nullptr ? LanguageIdFromName(String(store->GetGameLanguage().c_str())) : kLanguageEnglish;
}

void GetPlayerDisplayName(WString& out)
{
    const Platform::Store* store = GetStore();
    std::u16string name = store != nullptr ? Platform::Utf8ToUtf16(store->GetPersonaName().c_str()) : u"";
    // With no store, or with an empty persona name, the operating system's user name is used.
    if (name.empty())
        name = Platform::Utf8ToUtf16(Platform::GetOsUserName().c_str());
    out = WString(name.c_str(), name.size());
}

uint32_t GetRandomSeed()
{
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) == 0)
    {
        const uint64_t nanoseconds =
            static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
        // Keeps the low 32 bits of the nanosecond count; if the monotonic clock fails, the
        // wall-clock seconds are used instead.
        return static_cast<uint32_t>(nanoseconds);
    }
    return static_cast<uint32_t>(std::time(nullptr));
}

uint64_t StartThread(const String& name, ThreadEntry entry, void* argument, int priority)
{
    Platform::Thread thread;
    const Platform::ThreadPriority threadPriority =
        priority < 0 ? Platform::ThreadPriority::Low : Platform::ThreadPriority::Normal;
    if (!thread.Start(name.CStr(), entry, argument, kThreadStackSize, threadPriority))
        return 0;
    const uint64_t id = thread.GetId();
    // The thread is detached and never joined; only its id is returned, and 0 is returned when it
    // could not start.
    thread.Detach();
    return id;
}

void MakePathSeparator(String& out)
{
    out = "\\";
}

void DebugOutput(const char* text)
{
    if (text == nullptr)
        return;
    std::fputs(text, stderr);
    // Flushed at once so the text is not held in the buffer.
    std::fflush(stderr);
}
