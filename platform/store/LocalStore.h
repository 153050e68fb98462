#pragma once

#include "platform/store/Store.h"
#include "platform/store/StoreCallQueue.h"

#include <string>
#include <vector>

namespace Platform
{

struct StoreOptions
{
    // The per-user data folder; empty: GetUserDataRoot().
    std::string dataRoot;
    // The persona name setting; empty: the operating system's user name.
    std::string personaName;
    // The language setting; empty: the language of the messages locale.
    std::string language;
    // How long any request may stay unanswered before it ends as TimedOut.
    double requestTimeoutSeconds = 10.0;
};

enum class StoreStartResult
{
    Ok,
    NoDataFolder,  // no data folder can be named or made
    UserIdDamaged, // the user id file is unreadable or holds no id
    UserIdNotSaved,
};

// The store on a machine without a distribution client: the user and their
// data are local, under the data folder, one folder per user id.
class LocalStore final : public Store
{
public:
    LocalStore() = default;
    ~LocalStore() override;

    StoreStartResult Start(const StoreOptions& options);
    // Ends the pending requests with Cancelled and forgets the user.
    void Shutdown();
    bool IsStarted() const { return m_started; }

    // What went wrong in the last Start, for the player (names the file).
    const std::string& GetError() const { return m_error; }
    // "<dataRoot>/<user id>": where this user's settings and progress live.
    const std::string& GetUserFolder() const { return m_userFolder; }

    void RunCallbacks() override;
    uint64_t GetUserId() const override { return m_userId; }
    const std::string& GetPersonaName() const override { return m_personaName; }
    const std::string& GetGameLanguage() const override { return m_language; }
    void RequestStats(StoreCompletion completion) override;

    bool IsLoggedOn() const override { return m_started; }
    bool FileExists(const std::string& name) const override;
    uint32_t GetFileSize(const std::string& name) const override;
    uint32_t FileRead(const std::string& name, void* buffer, uint32_t size) override;
    bool FileWrite(const std::string& name, const void* data, uint32_t size) override;
    bool GetQuota(uint64_t& total, uint64_t& available) const override;
    bool GetFreeDiskBytes(uint64_t& bytes) const override;

    // The achievements are kept in "achievements.txt" in the user folder,
    // read by RequestStats (a damaged file fails the request and is left as
    // it is) and written whole by StoreStats.
    bool GetAchievement(const std::string& name, bool& achieved) const override;
    bool SetAchievement(const std::string& name) override;
    bool ClearAchievement(const std::string& name) override;
    bool StoreStats(StoreCompletion completion) override;

private:
    // The path of a user file; empty when the store is not started or the
    // name is not a plain file name.
    std::string UserFilePath(const std::string& name) const;

    StoreCallQueue::Handle AddRequest(StoreCompletion completion);

    bool m_started = false;
    uint64_t m_userId = 0;
    std::string m_personaName;
    std::string m_language;
    std::string m_userFolder;
    std::string m_error;
    double m_requestTimeout = 10.0;
    StoreCallQueue m_calls;
    bool m_statsLoaded = false;
    std::vector<std::string> m_achieved;
};

} // namespace Platform
