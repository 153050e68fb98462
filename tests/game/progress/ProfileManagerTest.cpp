/*
 * Tests StoreProfileManager against a FakeStore, a FakeClock and a RecordingDialog that logs each
 * dialog request as text and can press buttons through the listener the manager connected. Each
 * fixture test builds a manager with Make, calls LoadProgress, SaveProgress or SaveSettings, then
 * advances time with Frames so that UpdateSavingIndicator shows the popup or saving indicator the
 * call led to. Button presses after that drive the manager's popup handling. The tests check the
 * resulting record, IsSavingEnabled, IsBusy, IsSaving, the dialog log and the store's files. The
 * last test saves and reloads on a Platform::LocalStore in a temporary folder, with a new store
 * and manager for the reload.
 */
#include "game/progress/StoreProfileManager.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeStore.h"
#include "fakes/ScopedTempFolder.h"
#include "game/match/play/MenuButtonListener.h"
#include "game/progress/LocalFileStorage.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileDialog.h"
#include "game/progress/SaveStorageFakes.h"
#include "platform/store/LocalStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Shows nothing; writes what it was asked to show, and presses buttons.
class RecordingDialog final : public ProfileDialog
{
public:
    void ShowSaving() override { log.push_back("saving"); }
    void ShowPopup(const char* text, const char* left, const char* right) override
    {
        // A popup is logged as "text [left|right]", and a null left button is written as "-". So
        // kUnavailable's "[-|Button_Continue]" stands for a popup with only a right button.
        log.push_back(std::string(text) + " [" + (left != nullptr ? left : "-") + "|" + right + "]");
    }
    void Hide() override { log.push_back("hide"); }
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override
    {
        m_listener = listener;
    }
    // The argument is ignored and whatever listener is held is dropped, so Press after a
    // disconnect reaches no one.
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>&) override { m_listener.Release(); }

    void Press(const char* button)
    {
        // A press with no listener connected does nothing, so pressing when no popup is up leaves
        // the manager unchanged.
        if (m_listener)
            m_listener->OnMenuButtonReleased(String(button));
    }

    std::vector<std::string> log;

private:
    SharedPtr<MenuButtonListener> m_listener;
};

// ProgressFile and every manager in this file build from these same tables, so the records one
// writes and the other reads share one layout.
ProgressTables Tables()
{
    ProgressTables tables;
    tables.levelCount = 4;
    tables.campaign.PushBack(CampaignEntry{3, 6, String("Last")});
    return tables;
}

// The payload of "auto.sav": tag, user id, the record.
std::vector<uint8_t> ProgressFile(uint32_t tag, uint64_t user, int32_t streak)
{
    PlayerProgress progress(Tables());
    progress.SetWinningStreak(streak);
    ByteVector bytes;
    // The header comes first: a 32-bit tag, then the 64-bit user id. The record follows.
    bytes.AppendU32(tag);
    bytes.AppendUInt64(user);
    progress.Write(bytes);
    // Framed applies the save frame, so these are the bytes a stored auto.sav holds.
    return Framed(std::vector<uint8_t>(bytes.Data(), bytes.Data() + bytes.Size()));
}

// Expected log line for the corrupt-data popup. In the tests below, the left button turns saving
// off and the right button writes a fresh record.
const char kCorrupt[] = "Label_SavedGameCorruptTryAgain [Label_DisableSaving|Label_RemoveCorruptData]";
const char kUnavailable[] = "Label_SteamCouldUnavailable [-|Button_Continue]";

class ProfileManagerTest : public testing::Test
{
protected:
    // Returns a reference into manager, which stays valid until the next Make replaces it.
    StoreProfileManager& Make()
    {
        manager.Reset(); // the old one lets go of the dialog first
        manager.Reset(new StoreProfileManager(store, dialog, nullptr, Tables(), GameSettings(800, 600)));
        return *manager;
    }
    // Each step advances the fake clock first and then runs one indicator update. For example,
    // Frames(15) covers 1.5 s in fifteen updates.
    void Frames(int count, double seconds = 0.1)
    {
        for (int i = 0; i < count; ++i)
        {
            clock.Advance(seconds);
            manager->UpdateSavingIndicator();
        }
    }

    FakeClock clock;
    FakeStore store;
    RecordingDialog dialog;
    OwnerPtr<StoreProfileManager> manager;
};

} // namespace

TEST_F(ProfileManagerTest, EveryLoadEndsWithARecordAndItsOwnPopup)
{
    // Each case starts with a fresh store, an empty log and a new manager. After the load a record
    // always exists; only rejected loads leave a popup up and IsBusy true. The "other upper half"
    // case stores an id that differs from the user only in bits 40 to 42, and it is still accepted
    // as the user's own file.
    const uint64_t me = store.userId;
    // Seven payload bytes are fewer than the 4-byte tag plus the 8-byte user id.
    std::vector<uint8_t> shortHeader = Framed({8, 0, 0, 0, 1, 2, 3});
    // A full 12-byte header followed by three 0xFF bytes in place of a record.
    std::vector<uint8_t> badArchive = Framed({8, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});
    struct Case
    {
        const char* name;
        bool present;
        std::vector<uint8_t> file;
        bool loggedOn;
        const char* popup; // null: none
        int32_t streak;    // of the record after the load
        // Whether saving is still enabled after the load.
        bool savingAfter;
    } cases[] = {
        {"own file", true, ProgressFile(8, me, 4), true, nullptr, 4, true},
        {"same account, other upper half", true, ProgressFile(8, me | (7ull << 40), 2), true, nullptr, 2,
         true},
        {"another user", true, ProgressFile(8, me + 1, 4), true, kCorrupt, 0, true},
        {"wrong tag", true, ProgressFile(7, me, 4), true, kCorrupt, 0, true},
        {"empty file", true, {}, true, kCorrupt, 0, true},
        {"short header", true, shortHeader, true, kCorrupt, 0, true},
        {"rejected archive", true, badArchive, true, kCorrupt, 0, true},
        {"bad checksum", true, {1, 2, 3, 4, 5, 6}, true, kCorrupt, 0, true},
        {"signed out", true, ProgressFile(8, me, 4), false, kUnavailable, 0, false},
    };
    for (const Case& c : cases)
    {
        // Replacing the store clears the files, flags and writeCount left by the previous case.
        store = FakeStore();
        store.loggedOn = c.loggedOn;
        if (c.present)
            store.files["auto.sav"] = c.file;
        dialog.log.clear();
        StoreProfileManager& profile = Make();
        profile.LoadProgress();
        // One frame lets the manager show the popup the load chose, so the log is checked only
        // after it.
        Frames(1);
        ASSERT_NE(profile.GetProgress(), nullptr) << c.name;
        EXPECT_EQ(profile.GetProgress()->GetWinningStreak(), c.streak) << c.name;
        EXPECT_EQ(profile.IsSavingEnabled(), c.savingAfter) << c.name;
        EXPECT_EQ(profile.IsBusy(), c.popup != nullptr) << c.name;
        if (c.popup != nullptr)
            EXPECT_EQ(dialog.log, std::vector<std::string>{c.popup}) << c.name;
        else
            EXPECT_TRUE(dialog.log.empty()) << c.name;
        // No load writes anything, not even a rejected one. A fresh record waits for the popup's
        // button.
        EXPECT_EQ(store.writeCount, 0) << c.name;
    }
}

TEST_F(ProfileManagerTest, TheCorruptPopupWritesAFreshRecordOrSwitchesSavingOff)
{
    // First half: the file belongs to another user, and the right button replaces it. Second half:
    // the file is unreadable, and the left button turns saving off, after which SaveProgress is
    // refused and the bad file is left as it was.
    store.files["auto.sav"] = ProgressFile(8, store.userId + 1, 5);
    Make().LoadProgress();
    Frames(1);
    dialog.Press("btnRight");
    // The fresh record has the same tag, this user's id and a zero streak.
    EXPECT_EQ(store.files["auto.sav"], ProgressFile(8, store.userId, 0));
    EXPECT_TRUE(manager->IsSaving());

    store.files["auto.sav"] = {1, 2, 3};
    Make().LoadProgress();
    Frames(1);
    dialog.Press("btnLeft");
    EXPECT_FALSE(manager->IsSavingEnabled());
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_FALSE(manager->SaveProgress());
    EXPECT_EQ(store.files["auto.sav"], (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(ProfileManagerTest, AFirstStartWritesAFreshRecordBehindTheIndicatorForAtLeastItsTime)
{
    StoreProfileManager& profile = Make();
    // With no auto.sav in the store, LoadProgress writes a fresh record at once (writeCount 1),
    // and the manager counts as saving while the indicator runs.
    profile.LoadProgress();
    EXPECT_EQ(store.writeCount, 1);
    EXPECT_TRUE(profile.IsSaving());
    // A save requested while one is in progress is refused, and the call returns false.
    EXPECT_FALSE(
        profile.SaveProgressWithCallback(SharedPtr<SaveWriteCompletion>(new RecordingSaveHandler())));
    Frames(1);
    EXPECT_EQ(dialog.log, std::vector<std::string>{"saving"});
    Frames(14); // 1.4 s shown: the write is long done, the indicator stays
    EXPECT_TRUE(profile.IsSaving());
    // The first frame showed the indicator at 0.1 s, and it is still up 1.4 s later. It is hidden
    // within the next two frames, so its minimum time ends by 1.6 s shown.
    Frames(2);
    EXPECT_FALSE(profile.IsSaving());
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"saving", "hide"}));

    const SharedPtr<RecordingSaveHandler> done(new RecordingSaveHandler());
    // Once the manager is idle, a save is accepted. On the FakeStore its callback has already run
    // when the call returns, and IsSaving is false at once.
    EXPECT_TRUE(profile.SaveProgressWithCallback(done));
    EXPECT_EQ(done->written, kSaveWritten);
    EXPECT_FALSE(profile.IsSaving());
}

TEST_F(ProfileManagerTest, WriteFailuresShowTheirPopupAndOnlySomeSwitchSavingOff)
{
    // Settings failures show a settings-specific popup: a full disk turns saving off, while a
    // failed write offers to disable saving or try again and leaves saving on. A progress failure,
    // or an unknown quota, shows kUnavailable and turns saving off.
    struct Case
    {
        const char* name;
        bool settings;
        bool failWrites;
        bool quotaKnown;
        uint64_t freeBytes;
        const char* popup;
        bool savingAfter;
    } cases[] = {
        {"settings: disk full", true, false, true, 100,
         "Label_NotEnoughDiskSpaceSavingDisabled [-|Button_Continue]", false},
        {"settings: write failed", true, true, true, 1u << 20,
         "Label_HddErrorWriting [Label_DisableSaving|Label_TryAgain]", true},
        {"progress: write failed", false, true, true, 1u << 20, kUnavailable, false},
        {"progress: no quota", false, false, false, 1u << 20, kUnavailable, false},
    };
    for (const Case& c : cases)
    {
        store = FakeStore();
        store.failWrites = c.failWrites;
        store.quotaKnown = c.quotaKnown;
        store.freeBytes = c.freeBytes;
        dialog.log.clear();
        StoreProfileManager& profile = Make();
        // Both save calls return true in every case; the failure shows only as the popup after a
        // frame.
        EXPECT_TRUE(c.settings ? profile.SaveSettings() : profile.SaveProgress()) << c.name;
        Frames(1);
        EXPECT_EQ(dialog.log, std::vector<std::string>{c.popup}) << c.name;
        EXPECT_EQ(profile.IsSavingEnabled(), c.savingAfter) << c.name;
        // No failed write leaves a file behind.
        EXPECT_TRUE(store.files.empty()) << c.name;

        // The right button retries while saving is on, else only closes.
        store.failWrites = false;
        store.freeBytes = 1u << 20;
        store.quotaKnown = true;
        dialog.Press("btnRight");
        // With saving on, the retry succeeds on the now-healthy store, giving one file and a
        // running indicator. With saving off, the button only closes the popup.
        EXPECT_EQ(store.files.size(), c.savingAfter ? 1u : 0u) << c.name;
        EXPECT_EQ(profile.IsSaving(), c.savingAfter) << c.name;
    }
}

TEST(ProfileOnTheLocalStore, ProgressAndSettingsOutliveARestart)
{
    FakeClock clock;
    ScopedTempFolder temp;
    Platform::StoreOptions options;
    // A real LocalStore under the temporary folder. The inner block destroys the first store and
    // manager, so the second pair can only see what reached the disk.
    options.dataRoot = temp.Path() + "/vantorr";
    RecordingDialog dialog;
    {
        Platform::LocalStore store;
        ASSERT_EQ(store.Start(options), Platform::StoreStartResult::Ok);
        StoreProfileManager profile(store, dialog, nullptr, Tables(), GameSettings(1024, 768));
        profile.LoadProgress(); // no file yet: a fresh one is written
        ASSERT_TRUE(store.FileExists("auto.sav"));
        profile.GetProgress()->SetWinningStreak(3);
        profile.GetProgress()->UnlockLevel(3);
        ASSERT_TRUE(profile.SaveProgress());
        profile.GetSettings().SetShadows(0);
        ASSERT_TRUE(profile.SaveSettings());
        // The settings file has exactly kFramedSize bytes, the only size LocalFileStorage reads
        // back.
        EXPECT_EQ(store.GetFileSize("settings.dat"), LocalFileStorage::kFramedSize);
    }
    Platform::LocalStore store;
    ASSERT_EQ(store.Start(options), Platform::StoreStartResult::Ok);
    StoreProfileManager profile(store, dialog, nullptr, Tables(), GameSettings(1024, 768));
    profile.LoadProgress();
    ASSERT_NE(profile.GetProgress(), nullptr);
    EXPECT_FALSE(profile.IsBusy());
    EXPECT_EQ(profile.GetProgress()->GetWinningStreak(), 3);
    EXPECT_TRUE(profile.GetProgress()->IsLevelUnlocked(3));

    LocalFileStorage settingsFile(store);
    const SharedPtr<RecordingSaveHandler> read(new RecordingSaveHandler());
    // LocalFileStorage delivers the read only on Update, so Update is called before checking the
    // handler.
    settingsFile.Read(read);
    settingsFile.Update();
    ASSERT_TRUE(read->succeeded);
    // The constructor's resolution is irrelevant here, since only the shadows value read from the
    // file is checked.
    GameSettings settings(0, 0);
    ByteReader reader(read->bytes.data(), read->bytes.size());
    ASSERT_EQ(settings.Read(reader), ReadResult::Ok);
    EXPECT_EQ(settings.GetShadows(), 0);
    // Only the first entry is checked: the log is empty or starts with the saving indicator, so no
    // popup came first.
    EXPECT_TRUE(dialog.log.empty() || dialog.log.front() == "saving");
}
