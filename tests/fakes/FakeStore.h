#pragma once

#include "platform/store/Store.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

// A store whose user, language and request answers the test sets. Requests
// wait until the test answers them; RunCallbacks then completes them. Files
// live in memory; achievements are a set of names, and names in
// `refusedAchievements` are accepted by SetAchievement but never become set
// (a store that confirms only part of what it was asked).
class FakeStore final : public Platform::Store
{
public:
    void RunCallbacks() override
    {
        std::vector<std::pair<Platform::StoreCompletion, Platform::StoreResult>> ready =
            std::move(m_answered);
        m_answered.clear();
        for (auto& [completion, result] : ready)
            completion(result);
    }
    uint64_t GetUserId() const override { return userId; }
    const std::string& GetPersonaName() const override { return personaName; }
    const std::string& GetGameLanguage() const override { return language; }
    void RequestStats(Platform::StoreCompletion completion) override
    {
        m_waiting.push_back(std::move(completion));
    }

    bool IsLoggedOn() const override { return loggedOn; }
    bool FileExists(const std::string& name) const override { return files.count(name) != 0; }
    uint32_t GetFileSize(const std::string& name) const override
    {
        const auto it = files.find(name);
        return it == files.end() ? 0 : static_cast<uint32_t>(it->second.size());
    }
    uint32_t FileRead(const std::string& name, void* buffer, uint32_t size) override
    {
        const auto it = files.find(name);
        if (it == files.end() || failReads)
            return 0;
        const uint32_t count = std::min<uint32_t>(size, static_cast<uint32_t>(it->second.size()));
        if (count != 0)
            std::memcpy(buffer, it->second.data(), count);
        return count;
    }
    bool FileWrite(const std::string& name, const void* data, uint32_t size) override
    {
        if (failWrites)
            return false;
        // The process died: the write never reaches the disk.
        if (writesBeforeCrash >= 0 && writeCount >= writesBeforeCrash)
            return true;
        const auto* bytes = static_cast<const uint8_t*>(data);
        files[name].assign(bytes, bytes + size);
        ++writeCount;
        return true;
    }
    bool GetQuota(uint64_t& total, uint64_t& available) const override
    {
        total = available = freeBytes;
        return quotaKnown;
    }
    bool GetFreeDiskBytes(uint64_t& bytes) const override
    {
        bytes = freeBytes;
        return true;
    }
    bool GetAchievement(const std::string& name, bool& achieved) const override
    {
        achieved = achievements.count(name) != 0;
        return true;
    }
    bool ClearAchievement(const std::string& name) override
    {
        achievements.erase(name);
        return true;
    }
    bool SetAchievement(const std::string& name) override
    {
        setCalls.push_back(name);
        if (refusedAchievements.count(name) == 0)
            achievements.insert(name);
        return true;
    }
    bool StoreStats(Platform::StoreCompletion completion) override
    {
        if (!storeRequestsWork)
            return false;
        ++storeCount;
        m_waiting.push_back(std::move(completion));
        return true;
    }

    // Answers every waiting request; delivered on the next RunCallbacks.
    void AnswerAll(Platform::StoreResult result)
    {
        for (auto& completion : m_waiting)
            m_answered.push_back({std::move(completion), result});
        m_waiting.clear();
    }

    uint64_t userId = 0x1234;
    std::string personaName = "Tester";
    std::string language = "english";
    bool loggedOn = true;
    bool failReads = false;
    bool failWrites = false;
    bool quotaKnown = true;
    bool storeRequestsWork = true;
    uint64_t freeBytes = 1u << 30;
    int writeCount = 0;
    // When not negative, writes after this many (counted by writeCount) are
    // lost, as when the program is killed.
    int writesBeforeCrash = -1;
    int storeCount = 0;
    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> achievements;
    std::set<std::string> refusedAchievements;
    std::vector<std::string> setCalls;

private:
    std::vector<Platform::StoreCompletion> m_waiting;
    std::vector<std::pair<Platform::StoreCompletion, Platform::StoreResult>> m_answered;
};
