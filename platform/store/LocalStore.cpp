/*
 * Keeps the local user's id, persona name, language, files and achievements under one folder per
 * user id beneath a data root, and answers requests through a call queue. Start must succeed
 * before anything else works: it settles the root, loads or makes the user id, makes the user
 * folder and only then marks the store started, while Shutdown cancels pending requests and
 * forgets all of it. RequestStats and StoreStats do their work at once but hand the result to the
 * queue, which delivers it, or a timeout, when RunCallbacks pumps it. Achievements are held in
 * memory after RequestStats loads them and reach the disk only through StoreStats.
 */
#include "platform/store/LocalStore.h"

#include "platform/os/AtomicFile.h"
#include "platform/os/HighResolutionClock.h"
#include "platform/os/UserFolders.h"
#include "platform/store/GameLanguage.h"
#include "platform/store/PersonaName.h"
#include "platform/store/UserFiles.h"
#include "platform/store/UserIdFile.h"

#include <algorithm>
#include <cstdio>

#include <utility>

namespace Platform
{

LocalStore::~LocalStore()
{
    Shutdown();
}

StoreStartResult LocalStore::Start(const StoreOptions& options)
{
    // Shutting down first lets Start be called again: requests of an earlier run end as Cancelled
    // and the old user is forgotten before the new one is set.
    Shutdown();
    m_error.clear();
    const std::string root = options.dataRoot.empty() ? GetUserDataRoot() : options.dataRoot;
    if (root.empty())
    {
        m_error = "No folder for the game's data: neither XDG_DATA_HOME nor HOME is set.";
        return StoreStartResult::NoDataFolder;
    }

    uint64_t id = 0;
    // Loaded, Created and Recovered all give a usable id; only the damaged and unsaved cases stop
    // the start, each with its own result and a message naming the file.
    switch (LoadOrCreateUserId(root, id))
    {
    case UserIdResult::Loaded:
    case UserIdResult::Created:
    case UserIdResult::Recovered:
        break;
    case UserIdResult::Damaged:
        m_error = "The user id file " + UserIdFilePath(root) +
                  " is damaged and cannot be moved aside; it was left as it is.";
        return StoreStartResult::UserIdDamaged;
    case UserIdResult::NotSaved:
        m_error = "The user id file " + UserIdFilePath(root) + " cannot be written.";
        return StoreStartResult::UserIdNotSaved;
    }

    const std::string userFolder = root + "/" + UserIdText(id);
    if (!MakeFolders(userFolder))
    {
        m_error = "The user folder " + userFolder + " cannot be made.";
        return StoreStartResult::NoDataFolder;
    }

    // The members are set only after every step succeeded, so a failed Start leaves the store not
    // started and the user folder empty.
    m_userId = id;
    m_userFolder = userFolder;
    // An empty persona setting falls back to the operating system's user name; either one is
    // passed through CutPersonaName.
    m_personaName = CutPersonaName(options.personaName.empty() ? GetOsUserName() : options.personaName);
    m_language = ChooseGameLanguage(options.language, GetMessagesLocale());
    m_requestTimeout = options.requestTimeoutSeconds;
    m_started = true;
    return StoreStartResult::Ok;
}

void LocalStore::Shutdown()
{
    // Pending completions are ended first, while the state they were made for still exists.
    m_calls.CancelAll();
    m_started = false;
    m_userId = 0;
    m_personaName.clear();
    m_language.clear();
    m_userFolder.clear();
    m_statsLoaded = false;
    m_achieved.clear();
}

void LocalStore::RunCallbacks()
{
    // Answers fall due and deadlines expire by the same clock that AddRequest reads.
    m_calls.Pump(GetClockSeconds());
}

StoreCallQueue::Handle LocalStore::AddRequest(StoreCompletion completion)
{
    // The deadline is now plus the configured timeout, e.g. 10 s after the call with the default
    // options.
    return m_calls.Add(GetClockSeconds() + m_requestTimeout, std::move(completion));
}

namespace
{
const char kAchievementFile[] = "achievements.txt";
}

void LocalStore::RequestStats(StoreCompletion completion)
{
    const StoreCallQueue::Handle handle = AddRequest(std::move(completion));
    // The statistics are local, so the answer is ready at once; it is still
    // delivered by the pump, as a remote one would be.
    StoreResult result = StoreResult::Failed;
    if (m_started)
    {
        std::vector<std::string> names;
        const std::string path = UserFilePath(kAchievementFile);
        uint32_t size = 0;
        // A file that is not there means no achievement is unlocked yet: the list becomes empty
        // and the request succeeds.
        if (!GetRegularFileSize(path, size))
            result = StoreResult::Ok; // no achievement yet
        else if (size <= kMaxAchievementFileBytes)
        {
            // Only a file no larger than kMaxAchievementFileBytes is read; a larger one, a short
            // read or text that does not parse leaves the result Failed.
            std::string text(size, '\0');
            if (ReadFilePrefix(path, text.data(), size) == size && ParseAchievementNames(text, names))
                result = StoreResult::Ok;
        }
        // On failure the earlier list and m_statsLoaded stay as they were, so a failed reload does
        // not drop achievements already in memory.
        if (result == StoreResult::Ok)
        {
            m_achieved = std::move(names);
            m_statsLoaded = true;
        }
        else
            std::fprintf(stderr, "The achievements file %s is damaged; it is left as it is.\n", path.c_str());
    }
    // When the store is not started the request still gets an answer, Failed, and no message is
    // printed.
    m_calls.Answer(handle, result);
}

bool LocalStore::GetAchievement(const std::string& name, bool& achieved) const
{
    // Names go through the same check as user file names; a name that fails it, or any call before
    // stats are loaded, returns false and leaves achieved untouched.
    if (!m_statsLoaded || !IsUserFileName(name))
        return false;
    achieved = std::find(m_achieved.begin(), m_achieved.end(), name) != m_achieved.end();
    return true;
}

bool LocalStore::SetAchievement(const std::string& name)
{
    if (!m_statsLoaded || !IsUserFileName(name))
        return false;
    // Setting a name twice keeps one entry, so the written file lists each name once.
    if (std::find(m_achieved.begin(), m_achieved.end(), name) == m_achieved.end())
        m_achieved.push_back(name);
    return true;
}

bool LocalStore::ClearAchievement(const std::string& name)
{
    if (!m_statsLoaded || !IsUserFileName(name))
        return false;
    // Removes every copy of the name; clearing one that is not set still succeeds.
    m_achieved.erase(std::remove(m_achieved.begin(), m_achieved.end(), name), m_achieved.end());
    return true;
}

bool LocalStore::StoreStats(StoreCompletion completion)
{
    // Without loaded stats no request is queued and the completion is never called.
    if (!m_statsLoaded)
        return false;
    const std::string text = FormatAchievementNames(m_achieved);
    // The whole list is rewritten each time; the write happens now and only its outcome waits in
    // the queue.
    const bool written = WriteFileAtomically(UserFilePath(kAchievementFile), text.data(), text.size());
    m_calls.Answer(AddRequest(std::move(completion)), written ? StoreResult::Ok : StoreResult::Failed);
    return true;
}

std::string LocalStore::UserFilePath(const std::string& name) const
{
    // The empty path is the refusal that every file method below checks before touching the disk.
    if (!m_started || !IsUserFileName(name))
        return std::string();
    return m_userFolder + "/" + name;
}

bool LocalStore::FileExists(const std::string& name) const
{
    uint32_t size = 0;
    const std::string path = UserFilePath(name);
    return !path.empty() && GetRegularFileSize(path, size);
}

uint32_t LocalStore::GetFileSize(const std::string& name) const
{
    uint32_t size = 0;
    const std::string path = UserFilePath(name);
    // A missing file and an empty one both read as size 0; FileExists tells them apart.
    return !path.empty() && GetRegularFileSize(path, size) ? size : 0;
}

uint32_t LocalStore::FileRead(const std::string& name, void* buffer, uint32_t size)
{
    const std::string path = UserFilePath(name);
    // Gives the count ReadFilePrefix reports, or 0 when the store is not started or the name is
    // refused.
    return path.empty() ? 0 : ReadFilePrefix(path, buffer, size);
}

bool LocalStore::FileWrite(const std::string& name, const void* data, uint32_t size)
{
    const std::string path = UserFilePath(name);
    return !path.empty() && WriteFileAtomically(path, data, size);
}

bool LocalStore::GetQuota(uint64_t& total, uint64_t& available) const
{
    // The user's files may fill the disk: the quota is the free space.
    if (!GetFreeDiskBytes(available))
        return false;
    // Total and available are equal, so a caller sees nothing as used.
    total = available;
    return true;
}

bool LocalStore::GetFreeDiskBytes(uint64_t& bytes) const
{
    // Measured on the file system of the user folder; false before Start.
    return m_started && GetFreeBytes(m_userFolder, bytes);
}

} // namespace Platform
