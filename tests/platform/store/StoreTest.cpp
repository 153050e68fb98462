/*
 * Tests for the local store: choosing the game language from a setting and the locale, a call
 * queue that hands out completions only when pumped, the user id file and how it recovers from
 * damage, persona name cutting, and LocalStore's files, stats and achievements. Each fixture test
 * works under its own temporary data root, so no test touches the real home folder. Store requests
 * complete only inside RunCallbacks or Shutdown, never during the request call itself.
 * Achievements can be read or set only after a stats request has completed.
 */
#include "platform/store/GameLanguage.h"
#include "platform/store/LocalStore.h"
#include "platform/store/PersonaName.h"
#include "platform/store/StoreCallQueue.h"
#include "platform/store/UserIdFile.h"

#include "fakes/FakeClock.h"
#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{

using Platform::StoreResult;

TEST(GameLanguage, LocaleAndSettingChooseTheLanguage)
{
    struct Case
    {
        const char* setting;
        const char* locale;
        const char* language;
    };
    // With an empty setting the locale decides, and only the French, German and Spanish language
    // codes map to a language; any other locale, an empty one or none at all gives english.
    const Case cases[] = {
        {"", "fr_FR.UTF-8", "french"},
        {"", "de_DE.UTF-8", "german"},
        {"", "de", "german"},
        {"", "es_ES@euro", "spanish"},
        {"", "en_GB.UTF-8", "english"},
        {"", "it_IT.UTF-8", "english"},
        {"", "C", "english"},
        {"", "POSIX", "english"},
        {"", "", "english"},
        {"", nullptr, "english"},
        {"", "fry", "english"}, // a longer language name is not French
        {"german", "fr_FR.UTF-8", "german"},
        {"German", "fr_FR.UTF-8", "German"}, // passed on; the game maps it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::ChooseGameLanguage(c.setting, c.locale), c.language)
            << c.setting << " / " << (c.locale ? c.locale : "(none)");
}

TEST(GameLanguage, MessagesLocaleFollowsThePosixOrder)
{
    // An empty LC_ALL is passed over, so LC_MESSAGES wins over LANG; once LC_ALL holds a value, it
    // wins over both.
    ScopedEnvironment all("LC_ALL", "");
    ScopedEnvironment messages("LC_MESSAGES", "es_ES.UTF-8");
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    EXPECT_STREQ(Platform::GetMessagesLocale(), "es_ES.UTF-8");
    ScopedEnvironment all2("LC_ALL", "fr_FR");
    EXPECT_STREQ(Platform::GetMessagesLocale(), "fr_FR");
}

TEST(StoreCallQueue, CompletesOnlyInThePumpOnceEachInOrder)
{
    Platform::StoreCallQueue queue;
    std::vector<std::pair<int, StoreResult>> seen;
    // The first argument is a time bound compared with the time given to Pump; Add returns a
    // handle used to answer the call.
    const auto first = queue.Add(10.0, [&](StoreResult r) { seen.push_back({1, r}); });
    const auto second = queue.Add(10.0, [&](StoreResult r) { seen.push_back({2, r}); });
    queue.Add(5.0, [&](StoreResult r) { seen.push_back({3, r}); });

    // Answering in reverse order does not change the delivery order, which follows the order of
    // Add.
    queue.Answer(second, StoreResult::Failed);
    queue.Answer(first, StoreResult::Ok);
    queue.Answer(first, StoreResult::Failed); // the first answer stands
    EXPECT_TRUE(seen.empty());

    // Answered calls complete only here, at the next pump, and the unanswered call stays pending.
    queue.Pump(1.0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(1, StoreResult::Ok));
    EXPECT_EQ(seen[1], std::make_pair(2, StoreResult::Failed));
    EXPECT_EQ(queue.GetPendingCount(), 1u);

    queue.Pump(4.9);
    EXPECT_EQ(seen.size(), 2u);
    // Pumping at 4.9 leaves the call alone and at 5.0 ends it with TimedOut, so a call is done
    // once the pump time reaches its bound.
    queue.Pump(5.0); // never answered: ends at its bound
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], std::make_pair(3, StoreResult::TimedOut));
    // The handle already completed, so this answer finds nothing to complete.
    queue.Answer(first, StoreResult::Ok); // a late answer is dropped
    queue.Pump(6.0);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(StoreCallQueue, ACompletionMayRequestAgainAndShutdownCancels)
{
    Platform::StoreCallQueue queue;
    int completions = 0;
    StoreResult last = StoreResult::Ok;
    // The completion adds a new call while the queue is being pumped, so Add must work from inside
    // a callback.
    const auto handle = queue.Add(1.0,
                                  [&](StoreResult)
                                  {
                                      ++completions;
                                      queue.Add(100.0,
                                                [&](StoreResult r)
                                                {
                                                    ++completions;
                                                    last = r;
                                                });
                                  });
    queue.Answer(handle, StoreResult::Ok);
    queue.Pump(0.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(queue.GetPendingCount(), 1u);
    // CancelAll runs the pending callback straight away with Cancelled rather than waiting for a
    // pump.
    queue.CancelAll();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(last, StoreResult::Cancelled);
    EXPECT_EQ(queue.GetPendingCount(), 0u);
}

class LocalStoreTest : public testing::Test
{
protected:
    Platform::StoreOptions Options() const
    {
        Platform::StoreOptions options;
        // Every store in the fixture tests shares this root, so separate LocalStore objects in one
        // test see the same files.
        options.dataRoot = m_temp.Path() + "/vantorr";
        return options;
    }

    ScopedTempFolder m_temp;
};

TEST_F(LocalStoreTest, UserIdIsStableAcrossStartsUnderXdgDataHome)
{
    // Default options carry no data root, so the store builds one from XDG_DATA_HOME plus
    // "/vantorr", as the folder check below confirms.
    ScopedEnvironment data("XDG_DATA_HOME", m_temp.Path().c_str());
    uint64_t firstId = 0;
    {
        Platform::LocalStore store;
        ASSERT_EQ(store.Start(Platform::StoreOptions()), Platform::StoreStartResult::Ok) << store.GetError();
        firstId = store.GetUserId();
        EXPECT_NE(firstId, 0u);
        EXPECT_EQ(store.GetUserFolder(), m_temp.Path() + "/vantorr/" + Platform::UserIdText(firstId));
        struct stat info;
        // The user folder exists on disk once Start returns.
        EXPECT_EQ(stat(store.GetUserFolder().c_str(), &info), 0);
    }
    Platform::LocalStore again;
    ASSERT_EQ(again.Start(Platform::StoreOptions()), Platform::StoreStartResult::Ok);
    EXPECT_EQ(again.GetUserId(), firstId);
}

// A damaged id file is kept aside as user-id.damaged, said on standard
// error, and replaced: by the id of the one user folder there is, else by a
// fresh id. The game goes on.
TEST_F(LocalStoreTest, DamagedUserIdFileIsKeptAsideAndReplaced)
{
    const std::string root = Options().dataRoot;
    const std::string path = Platform::UserIdFilePath(root);
    const uint64_t only = 0x0123456789abcdefull;
    const uint64_t other = 0x00000000000000ffull;
    struct Case
    {
        const char* damaged;
        std::vector<uint64_t> userFolders;
        // 0 here means a fresh id is expected, which must differ from every listed folder.
        uint64_t adopted; // 0: a fresh id, none of the folders
    };
    // Every row is a file the loader rejects; the outcome depends only on the user folders
    // present, so a single folder is adopted, while none or two give a fresh id.
    const Case cases[] = {
        {"not an id\n", {}, 0},
        {"0000000000000000\n", {only}, only},
        {"0123456789ABCDEF\n", {only}, only},
        {"0123456789abcdef0\n", {only, other}, 0},
        {"", {only}, only},
    };
    for (const Case& c : cases)
    {
        // Each row gets its own temporary folder, so no state carries over between rows.
        ScopedTempFolder temp;
        Platform::StoreOptions options;
        options.dataRoot = temp.Path() + "/vantorr";
        const std::string file = Platform::UserIdFilePath(options.dataRoot);
        ASSERT_EQ(mkdir(options.dataRoot.c_str(), 0700), 0);
        for (const uint64_t folder : c.userFolders)
            ASSERT_EQ(mkdir((options.dataRoot + "/" + Platform::UserIdText(folder)).c_str(), 0700), 0);
        // A folder whose name is not an id must not count as a user folder; the result of mkdir is
        // not checked here.
        mkdir((options.dataRoot + "/not-a-user").c_str(), 0700);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.damaged;
        }
        // Standard error is captured to check that the message names the path where the damaged
        // copy was kept.
        testing::internal::CaptureStderr();
        Platform::LocalStore store;
        const Platform::StoreStartResult started = store.Start(options);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(started, Platform::StoreStartResult::Ok) << c.damaged << store.GetError();
        if (c.adopted != 0)
        {
            EXPECT_EQ(store.GetUserId(), c.adopted) << c.damaged;
        }
        for (const uint64_t folder : c.userFolders)
        {
            if (c.adopted == 0)
            {
                EXPECT_NE(store.GetUserId(), folder) << c.damaged;
            }
        }
        EXPECT_NE(said.find(file + ".damaged"), std::string::npos) << said;
        std::ifstream in(file + ".damaged", std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The kept copy holds the damaged content byte for byte.
        EXPECT_EQ(kept, c.damaged);
        // The id in use is what the file now holds, and the next start reads it back.
        Platform::LocalStore again;
        // A second start reading the same id shows that the replacement was written back to the
        // file.
        ASSERT_EQ(again.Start(options), Platform::StoreStartResult::Ok);
        EXPECT_EQ(again.GetUserId(), store.GetUserId()) << c.damaged;
    }
    {
        // This root was never made by the loop, which used other folders, so it has to be made
        // here; a file lacking the final line break is still read as a valid id.
        ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "0123456789abcdef"; // without the line break
    }
    Platform::LocalStore store;
    ASSERT_EQ(store.Start(Options()), Platform::StoreStartResult::Ok);
    EXPECT_EQ(store.GetUserId(), 0x0123456789abcdefull);
}

// Copies of the game sharing one data folder, starting together, agree on
// one user id, and no copy ever reads a partly written file.
TEST_F(LocalStoreTest, CopiesStartingTogetherShareOneUserId)
{
    // The race is run 20 times, each time under a fresh root, to give an overlap many chances to
    // show up.
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        const std::string root = Options().dataRoot + std::to_string(attempt);
        constexpr int kCopies = 6;
        std::vector<uint64_t> ids(kCopies, 0);
        std::vector<Platform::UserIdResult> results(kCopies, Platform::UserIdResult::NotSaved);
        std::atomic<int> ready{0};
        std::vector<std::thread> copies;
        for (int i = 0; i < kCopies; ++i)
        {
            copies.emplace_back(
                [&, i]
                {
                    // Each thread counts itself in and busy-waits until all six are counted, so
                    // the calls start as close together as possible.
                    ready.fetch_add(1);
                    while (ready.load() < kCopies)
                    {
                    }
                    results[i] = Platform::LoadOrCreateUserId(root, ids[i]);
                });
        }
        for (std::thread& copy : copies)
            copy.join();
        int created = 0;
        for (int i = 0; i < kCopies; ++i)
        {
            EXPECT_TRUE(results[i] == Platform::UserIdResult::Created ||
                        results[i] == Platform::UserIdResult::Loaded);
            created += results[i] == Platform::UserIdResult::Created ? 1 : 0;
            EXPECT_EQ(ids[i], ids[0]) << "copy " << i;
        }
        // Exactly one copy creates the file and the rest load the id it wrote, so none of them saw
        // a half-written file.
        EXPECT_EQ(created, 1);
        uint64_t onDisk = 0;
        EXPECT_EQ(Platform::LoadOrCreateUserId(root, onDisk), Platform::UserIdResult::Loaded);
        EXPECT_EQ(onDisk, ids[0]);
    }
}

TEST_F(LocalStoreTest, PersonaAndLanguageComeFromSettingsElseTheSystem)
{
    // LC_ALL is set so that the default language comes from the locale and gives german.
    ScopedEnvironment all("LC_ALL", "de_DE.UTF-8");
    Platform::StoreOptions options = Options();
    {
        Platform::LocalStore store;
        ASSERT_EQ(store.Start(options), Platform::StoreStartResult::Ok);
        EXPECT_FALSE(store.GetPersonaName().empty());
        EXPECT_EQ(store.GetGameLanguage(), "german");
    }
    // Settings override the defaults, and a non-ASCII name passes through unchanged.
    options.personaName = "Zoë";
    options.language = "spanish";
    Platform::LocalStore store;
    ASSERT_EQ(store.Start(options), Platform::StoreStartResult::Ok);
    EXPECT_EQ(store.GetPersonaName(), "Zoë");
    EXPECT_EQ(store.GetGameLanguage(), "spanish");
}

TEST(PersonaName, IsCutTo64UnitsWithoutSplittingACharacter)
{
    const std::string face = "\xF0\x9F\x98\x80"; // two UTF-16 units
    struct Case
    {
        std::string name;
        std::string expected;
    };
    // The limit counts UTF-16 units: 70 e's followed by é cut to 64 e's; 62 a's plus the two-unit
    // face make 64 units and drop the b; with 63 a's the face would need units 64 and 65, so it is
    // dropped whole.
    const Case cases[] = {
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(65, 'a'), std::string(64, 'a')},
        {std::string(70, 'e') + "\xC3\xA9", std::string(64, 'e')},
        {std::string(62, 'a') + face + "b", std::string(62, 'a') + face},
        {std::string(63, 'a') + face, std::string(63, 'a')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::CutPersonaName(c.name), c.expected) << c.name.size();
}

TEST_F(LocalStoreTest, StatsRequestCompletesThroughThePump)
{
    FakeClock clock;
    Platform::LocalStore store;
    ASSERT_EQ(store.Start(Options()), Platform::StoreStartResult::Ok);
    std::vector<StoreResult> results;
    store.RequestStats([&](StoreResult r) { results.push_back(r); });
    // RequestStats never completes during the call, only inside RunCallbacks.
    EXPECT_TRUE(results.empty());
    store.RunCallbacks();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], StoreResult::Ok);
    // A second RunCallbacks does not deliver the same completion again.
    store.RunCallbacks();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(LocalStoreTest, RequestsFailWhenNotStartedAndAreCancelledAtShutdown)
{
    FakeClock clock;
    Platform::LocalStore store;
    std::vector<StoreResult> results;
    // A request before Start still completes through RunCallbacks, with Failed.
    store.RequestStats([&](StoreResult r) { results.push_back(r); });
    store.RunCallbacks();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], StoreResult::Failed);

    ASSERT_EQ(store.Start(Options()), Platform::StoreStartResult::Ok);
    store.RequestStats([&](StoreResult r) { results.push_back(r); });
    // Shutdown runs the pending callback with Cancelled during the call itself.
    store.Shutdown();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], StoreResult::Cancelled);
}

TEST_F(LocalStoreTest, NoDataFolderIsAClearFailure)
{
    // Passing nullptr unsets the variable; with both XDG_DATA_HOME and HOME unset, Start has no
    // root to use.
    ScopedEnvironment data("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    Platform::LocalStore store;
    EXPECT_EQ(store.Start(Platform::StoreOptions()), Platform::StoreStartResult::NoDataFolder);
    EXPECT_FALSE(store.IsStarted());
    EXPECT_FALSE(store.GetError().empty());
}

TEST_F(LocalStoreTest, UserFilesLiveInTheUserFolderAndAreReplacedWhole)
{
    Platform::LocalStore store;
    ASSERT_EQ(store.Start(Options()), Platform::StoreStartResult::Ok);
    EXPECT_FALSE(store.FileExists("auto.sav"));
    EXPECT_EQ(store.GetFileSize("auto.sav"), 0u);
    ASSERT_TRUE(store.FileWrite("auto.sav", "first", 5));
    ASSERT_TRUE(store.FileWrite("auto.sav", "second", 6));
    EXPECT_TRUE(store.FileExists("auto.sav"));
    // The size is 6, not 11, so the second write replaced the file rather than appending to it.
    EXPECT_EQ(store.GetFileSize("auto.sav"), 6u);
    char buffer[16] = {};
    EXPECT_EQ(store.FileRead("auto.sav", buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "sec");
    // FileRead returns the number of bytes copied, at most the buffer size, so a larger buffer
    // gets the whole 6-byte file.
    EXPECT_EQ(store.FileRead("auto.sav", buffer, sizeof buffer), 6u);

    // The file sits in "<data root>/<user id>/", and no name reaches outside it.
    std::ifstream file(store.GetUserFolder() + "/auto.sav", std::ios::binary);
    EXPECT_TRUE(file.good());
    // The store refuses an empty name, any name containing a slash, and a name with a leading dot,
    // for both writing and checking.
    for (const char* name : {"", "../auto.sav", "a/b", ".hidden", "user-id/x"})
    {
        EXPECT_FALSE(store.FileWrite(name, "x", 1)) << name;
        EXPECT_FALSE(store.FileExists(name)) << name;
    }
    uint64_t total = 0;
    uint64_t available = 0;
    EXPECT_TRUE(store.GetQuota(total, available));
    EXPECT_GT(available, 0u);
}

TEST_F(LocalStoreTest, AchievementsNeedTheStatsAndOutliveARestart)
{
    FakeClock clock;
    std::vector<StoreResult> results;
    {
        Platform::LocalStore store;
        ASSERT_EQ(store.Start(Options()), Platform::StoreStartResult::Ok);
        bool achieved = true;
        // Before a stats request completes, both reading and setting achievements fail.
        EXPECT_FALSE(store.SetAchievement("Achievement_FearOfFlying"));
        EXPECT_FALSE(store.GetAchievement("Achievement_FearOfFlying", achieved));
        store.RequestStats([&](StoreResult r) { results.push_back(r); });
        store.RunCallbacks();
        ASSERT_TRUE(store.GetAchievement("Achievement_FearOfFlying", achieved));
        EXPECT_FALSE(achieved);
        ASSERT_TRUE(store.SetAchievement("Achievement_FearOfFlying"));
        ASSERT_TRUE(store.StoreStats([&](StoreResult r) { results.push_back(r); }));
        store.RunCallbacks();
    }
    Platform::LocalStore store;
    ASSERT_EQ(store.Start(Options()), Platform::StoreStartResult::Ok);
    store.RequestStats([&](StoreResult r) { results.push_back(r); });
    store.RunCallbacks();
    // Three Ok results: the first request, the store, and the request after the restart.
    EXPECT_EQ(results, (std::vector<StoreResult>{StoreResult::Ok, StoreResult::Ok, StoreResult::Ok}));
    bool achieved = false;
    ASSERT_TRUE(store.GetAchievement("Achievement_FearOfFlying", achieved));
    EXPECT_TRUE(achieved);
    // A name never set reads successfully as not achieved.
    ASSERT_TRUE(store.GetAchievement("Achievement_WinterSale", achieved));
    EXPECT_FALSE(achieved);

    // A cleared flag stays cleared once stored.
    ASSERT_TRUE(store.ClearAchievement("Achievement_FearOfFlying"));
    ASSERT_TRUE(store.StoreStats([&](StoreResult r) { results.push_back(r); }));
    store.RunCallbacks();
    Platform::LocalStore again;
    ASSERT_EQ(again.Start(Options()), Platform::StoreStartResult::Ok);
    again.RequestStats([&](StoreResult r) { results.push_back(r); });
    again.RunCallbacks();
    ASSERT_TRUE(again.GetAchievement("Achievement_FearOfFlying", achieved));
    EXPECT_FALSE(achieved);
}

TEST_F(LocalStoreTest, ADamagedAchievementsFileFailsTheStatsAndIsKept)
{
    FakeClock clock;
    Platform::LocalStore store;
    ASSERT_EQ(store.Start(Options()), Platform::StoreStartResult::Ok);
    const std::string path = store.GetUserFolder() + "/achievements.txt";
    // Three damaged files: a last line without a break, a line shaped like a path, and a single
    // line of 20000 characters.
    for (const std::string& damaged :
         {std::string("Achievement_A\nno line break"), std::string("../x\n"), std::string(20000, 'A') + "\n"})
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        std::vector<StoreResult> results;
        store.RequestStats([&](StoreResult r) { results.push_back(r); });
        store.RunCallbacks();
        EXPECT_EQ(results, std::vector<StoreResult>{StoreResult::Failed});
        // StoreStats is refused once loading has failed, so the damaged file is kept exactly as it
        // was, as the read below confirms.
        EXPECT_FALSE(store.StoreStats([](StoreResult) {}));
        std::ifstream file(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), damaged);
    }
}

} // namespace
