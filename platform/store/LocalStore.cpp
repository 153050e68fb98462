#include "platform/store/LocalStore.h"

#include "platform/os/HighResolutionClock.h"
#include "platform/os/UserFolders.h"
#include "platform/store/GameLanguage.h"
#include "platform/store/UserIdFile.h"

#include <utility>

namespace Platform
{

LocalStore::~LocalStore()
{
    Shutdown();
}

StoreStartResult LocalStore::Start(const StoreOptions& options)
{
    Shutdown();
    m_error.clear();
    const std::string root = options.dataRoot.empty() ? GetUserDataRoot() : options.dataRoot;
    if (root.empty())
    {
        m_error = "No folder for the game's data: neither XDG_DATA_HOME nor HOME is set.";
        return StoreStartResult::NoDataFolder;
    }

    uint64_t id = 0;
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

    m_userId = id;
    m_userFolder = userFolder;
    m_personaName = options.personaName.empty() ? GetOsUserName() : options.personaName;
    m_language = ChooseGameLanguage(options.language, GetMessagesLocale());
    m_requestTimeout = options.requestTimeoutSeconds;
    m_started = true;
    return StoreStartResult::Ok;
}

void LocalStore::Shutdown()
{
    m_calls.CancelAll();
    m_started = false;
    m_userId = 0;
    m_personaName.clear();
    m_language.clear();
    m_userFolder.clear();
}

void LocalStore::RunCallbacks()
{
    m_calls.Pump(GetClockSeconds());
}

StoreCallQueue::Handle LocalStore::AddRequest(StoreCompletion completion)
{
    return m_calls.Add(GetClockSeconds() + m_requestTimeout, std::move(completion));
}

void LocalStore::RequestStats(StoreCompletion completion)
{
    const StoreCallQueue::Handle handle = AddRequest(std::move(completion));
    // The statistics are local and nothing is kept yet, so the answer is ready
    // at once; it is still delivered by the pump, as a remote one would be.
    m_calls.Answer(handle, m_started ? StoreResult::Ok : StoreResult::Failed);
}

} // namespace Platform
