#pragma once

#include "platform/store/Store.h"

#include <utility>
#include <vector>

// A store whose user, language and request answers the test sets. Requests
// wait until the test answers them; RunCallbacks then completes them.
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

private:
    std::vector<Platform::StoreCompletion> m_waiting;
    std::vector<std::pair<Platform::StoreCompletion, Platform::StoreResult>> m_answered;
};
