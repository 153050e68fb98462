/*
 * Stands in for the platform's lobby and leaderboard service by parking each request, with its
 * completion, in a queue of its kind until the test answers it. The Answer methods take the oldest
 * entry of their queue and run its completion straight away, which is why RunCallbacks has nothing
 * to do. Lobby state, the local member, user names and board names are public fields the test
 * sets; of the service calls, only SetLobbyData and LeaveLobby change the lobby state.
 */
#pragma once

#include "platform/store/LobbyService.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A lobby service whose answers the test gives: every request waits in a
// queue of its kind until the test answers it (the answer runs the
// completion at once, as the pump would). Names are what the test says the
// store knows.
class FakeLobbyService final : public Platform::LobbyService
{
public:
    // Keeps a score download's arguments together with its completion, so a test can check what
    // was asked before answering.
    struct Download
    {
        uint64_t board = 0;
        Platform::BoardRequest request = Platform::BoardRequest::GlobalRange;
        int32_t first = 0;
        int32_t last = 0;
        DownloadCompletion completion;
    };
    struct Upload
    {
        uint64_t board = 0;
        int32_t score = 0;
        int32_t detail = 0;
        UploadCompletion completion;
    };

    // Gives the local member id 1, which SetLobbyData compares against the lobby's owner.
    FakeLobbyService() { local.id = 1; }

    void RunCallbacks() override {}
    void SetEventHandler(EventHandler handler) override { eventHandler = std::move(handler); }
    const Platform::LobbyMemberEntry& GetLocalMember() const override { return local; }

    void CreateLobby(uint32_t, CreateCompletion completion) override
    {
        creates.push_back(std::move(completion));
    }
    void JoinLobby(uint64_t lobbyId, JoinCompletion completion) override
    {
        joins.emplace_back(lobbyId, std::move(completion));
    }
    void LeaveLobby() override
    {
        ++leaves;
        // Resets the lobby to a default-constructed state, whatever id and owner it held.
        state = Platform::LobbyState();
    }
    void SearchLobbies(const std::vector<Platform::LobbyFilter>& filters,
                       SearchCompletion completion) override
    {
        searches.emplace_back(filters, std::move(completion));
    }
    const Platform::LobbyState& GetLobby() const override { return state; }
    bool SetLobbyData(const std::string& key, const std::string& value) override
    {
        // Writes only while a lobby is held (nonzero id) and owned by the local member; otherwise
        // nothing is stored and false comes back.
        if (state.lobbyId == 0 || state.ownerId != local.id)
            return false;
        state.data[key] = value;
        return true;
    }
    std::string GetUserName(uint64_t userId) const override
    {
        const auto found = names.find(userId);
        // An unknown user gets an empty name.
        return found != names.end() ? found->second : std::string();
    }

    void FindBoard(const std::string& name, FindBoardCompletion completion) override
    {
        finds.emplace_back(name, std::move(completion));
    }
    void UploadScore(uint64_t board, int32_t score, int32_t detail, UploadCompletion completion) override
    {
        uploads.push_back(Upload{board, score, detail, std::move(completion)});
    }
    void DownloadScores(uint64_t board, Platform::BoardRequest request, int32_t first, int32_t last,
                        DownloadCompletion completion) override
    {
        downloads.push_back(Download{board, request, first, last, std::move(completion)});
    }

    // Answers the oldest find: the board's handle is its index in boardNames + 1.
    void AnswerFind(Platform::StoreResult result = Platform::StoreResult::Ok)
    {
        // Needs a waiting find. The entry is taken off before the completion runs, so a completion
        // that asks for another board queues behind the rest rather than being answered now.
        auto [name, completion] = std::move(finds.front());
        finds.pop_front();
        Platform::BoardInfo board;
        // Example: "3-Player" sits at index 2, so its handle is 3. A name not in the list leaves
        // the default BoardInfo, and with duplicate names the last one wins.
        for (size_t i = 0; i < boardNames.size(); ++i)
        {
            if (boardNames[i] == name)
                board.handle = i + 1;
        }
        completion(result, board);
    }
    void AnswerDownload(Platform::StoreResult result, int32_t total,
                        std::vector<Platform::BoardEntry> entries)
    {
        Download download = std::move(downloads.front());
        downloads.pop_front();
        download.completion(result, total, std::move(entries));
    }
    void AnswerUpload(Platform::StoreResult result, int32_t rank)
    {
        Upload upload = std::move(uploads.front());
        uploads.pop_front();
        upload.completion(result, rank);
    }

    Platform::LobbyMemberEntry local;
    Platform::LobbyState state;
    EventHandler eventHandler;
    std::map<uint64_t, std::string> names;
    std::vector<std::string> boardNames{"Combined", "2-Player", "3-Player", "4-Player"};
    std::deque<CreateCompletion> creates;
    std::deque<std::pair<uint64_t, JoinCompletion>> joins;
    std::deque<std::pair<std::vector<Platform::LobbyFilter>, SearchCompletion>> searches;
    std::deque<std::pair<std::string, FindBoardCompletion>> finds;
    std::deque<Upload> uploads;
    std::deque<Download> downloads;
    int leaves = 0;
};
