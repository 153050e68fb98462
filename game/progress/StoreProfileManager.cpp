/*
 * Keeps the progress record in SteamCloudStorage and the settings in LocalFileStorage, and drives
 * a saving indicator and error popups around each load and save. Save and LoadProgress start
 * storage operations. The three nested adapters pass results and dialog presses back to
 * OnSaveCompleted, OnProgressLoaded, OnProgressLoadFailed and OnButton. Those handlers only change
 * the save and load state machines. UpdateSavingIndicator, which the owner must keep calling,
 * pumps both storages, shows pending popups and steps the indicator through show, wait and hold.
 */
#include "game/progress/StoreProfileManager.h"

#include <cstdio>
#include <cstring>

#include "game/match/play/MenuButtonListener.h"
#include "game/progress/LocalFileStorage.h"
#include "game/progress/ProfileDialog.h"
#include "game/progress/SteamCloudStorage.h"
#include "game/progress/SteamPlayerProgress.h"
#include "platform/store/Store.h"

// Indexed by popup kind. Load popups use kinds 0 to 3, through ShowLoadPopup. Save popups use
// kinds 3 to 7, through OnSaveCompleted. Kinds 2, 4 and 7 have no left button, so OnButton ignores
// a left press on them.
const StoreProfileManager::Popup StoreProfileManager::kPopups[8] = {
    {"Label_HddErrorReading", "Label_DisableSaving", "Label_TryAgain"},
    {"Label_UnknownErrorReading", "Label_DisableSaving", "Label_TryAgain"},
    {"Label_SteamCouldUnavailable", nullptr, "Button_Continue"},
    {"Label_SavedGameCorruptTryAgain", "Label_DisableSaving", "Label_RemoveCorruptData"},
    {"Label_NotEnoughDiskSpaceSavingDisabled", nullptr, "Button_Continue"},
    {"Label_HddErrorWriting", "Label_DisableSaving", "Label_TryAgain"},
    {"Label_UnknownErrorWriting", "Label_DisableSaving", "Label_TryAgain"},
    {"Label_SteamCouldUnavailable", nullptr, "Button_Continue"},
};

// Passes a read result from the progress storage to the owner. It holds only a reference to that
// owner.
class StoreProfileManager::ProgressRead final : public SaveReadHandler
{
public:
    explicit ProgressRead(StoreProfileManager& owner) : m_owner(owner) {}
    void OnSaveRead(ByteReader& payload) override { m_owner.OnProgressLoaded(payload); }
    void OnSaveReadFailed(int32_t code) override { m_owner.OnProgressLoadFailed(code); }

private:
    StoreProfileManager& m_owner;
};

// The single completion shared by both kinds of Save, so OnSaveCompleted cannot tell them apart.
// m_pendingKind records which kind a retry must repeat.
class StoreProfileManager::SaveDone final : public SaveWriteCompletion
{
public:
    explicit SaveDone(StoreProfileManager& owner) : m_owner(owner) {}
    void OnSaveWriteCompleted(int32_t code) override { m_owner.OnSaveCompleted(code); }

private:
    StoreProfileManager& m_owner;
};

class StoreProfileManager::Buttons final : public MenuButtonListener
{
public:
    explicit Buttons(StoreProfileManager& owner) : m_owner(owner) {}
    void OnMenuButtonReleased(const String& name) override { m_owner.OnButton(name.CStr()); }

private:
    StoreProfileManager& m_owner;
};

// m_progress starts empty. It gets a record only through FreshProgress, which a load or the first
// progress save calls.
StoreProfileManager::StoreProfileManager(Platform::Store& store, ProfileDialog& dialog,
                                         AchievementManager* achievements, const ProgressTables& tables,
                                         const GameSettings& settings)
    : m_store(store), m_dialog(dialog), m_achievements(achievements), m_tables(tables),
      m_progressStorage(new SteamCloudStorage(store)), m_settingsStorage(new LocalFileStorage(store)),
      m_timer(CreateTimer(true)), m_buttons(new Buttons(*this)), m_settings(settings),
      m_reader(new ProgressRead(*this)), m_saveCompletion(new SaveDone(*this))
{
    // Disconnected again in the destructor, so dialog presses reach OnButton only while this
    // manager exists.
    m_dialog.ConnectButtonReleased(m_buttons);
}

StoreProfileManager::~StoreProfileManager()
{
    m_dialog.DisconnectButtonReleased(m_buttons);
}

PlayerProgress* StoreProfileManager::GetProgress()
{
    // Null until a load or a save has created a record.
    return m_progress.Get();
}

bool StoreProfileManager::IsAchievementUnlocked(int32_t id) const
{
    // False while no record exists yet.
    return m_progress && m_progress->IsAchievementUnlocked(id);
}

void StoreProfileManager::FreshProgress()
{
    // Replaces any current record with an empty one built from the tables.
    m_progress.Reset(new SteamPlayerProgress(m_tables, m_achievements));
}

ByteVector StoreProfileManager::ProgressBytes() const
{
    // The header is 4 bytes of tag and 8 bytes of user id, which is the 12 bytes OnProgressLoaded
    // checks. With no record, only the header is written.
    ByteVector bytes;
    bytes.AppendU32(kProgressTag);
    bytes.AppendUInt64(m_store.GetUserId());
    if (m_progress)
        m_progress->Write(bytes);
    return bytes;
}

// Returns false and changes nothing when saving is switched off. Otherwise it arms the indicator,
// which UpdateSavingIndicator shows on its next call.
bool StoreProfileManager::Save(int32_t kind)
{
    if (!m_savingEnabled)
        return false;
    m_pendingKind = kind;
    m_saveDone = false;
    m_saveState = kSaveShowIndicator;
    if (kind == kSaveProgress)
    {
        // Creates a record first, so the first save writes a full record and not just the header.
        if (!m_progress)
            FreshProgress();
        m_progressStorage->Write(ProgressBytes(), SharedPtr<SaveWriteCompletion>(m_saveCompletion));
    }
    else
    {
        ByteVector bytes;
        m_settings.Write(bytes);
        m_settingsStorage->Write(bytes, SharedPtr<SaveWriteCompletion>(m_saveCompletion));
    }
    return true;
}

// Refused while the indicator machine is active. It bypasses the indicator and popups entirely:
// the result goes only to the caller's completion, and m_saveState is left alone.
bool StoreProfileManager::SaveProgressWithCallback(const SharedPtr<SaveWriteCompletion>& completion)
{
    if (!m_savingEnabled || m_saveState != kSaveIdle)
        return false;
    if (!m_progress)
        FreshProgress();
    m_progressStorage->Write(ProgressBytes(), completion);
    return true;
}

// Success only sets m_saveDone, and UpdateSavingIndicator then moves Waiting to Holding. A failure
// instead queues a save popup.
void StoreProfileManager::OnSaveCompleted(int32_t code)
{
    if (code == kSaveWritten)
    {
        m_saveDone = true;
        return;
    }
    // 1-5 become the save popups 3-7; no disk space and a failed cloud write
    // switch saving off, and their popup only confirms it.
    m_savePopup = code >= 1 && code <= 5 ? code + 2 : 6;
    m_saveState = kSaveShowPopup;
    // For these two codes, m_saveAction 1 makes the right button only confirm that saving is off.
    // Every other failure retries Save(m_pendingKind) on the right button.
    if (code == kSaveWriteNoDiskSpace || code == kSaveWriteCloudFailed)
    {
        m_savingEnabled = false;
        m_saveAction = 1;
    }
    else
        m_saveAction = 0;
}

void StoreProfileManager::LoadProgress()
{
    // Set so that a "write fresh" answer to a load popup saves progress, not settings.
    m_pendingKind = kSaveProgress;
    m_loadState = kLoadReading;
    m_progressStorage->Read(SharedPtr<SaveReadHandler>(m_reader));
}

void StoreProfileManager::OnProgressLoaded(ByteReader& payload)
{
    uint32_t tag = 0;
    uint64_t user = 0;
    // The user check compares only the low 32 bits of the ids, so two ids that differ only in
    // their upper half pass.
    bool whole = payload.Remaining() >= 12 && payload.ReadUInt32(tag) && tag == kProgressTag &&
                 payload.ReadUInt64(user) &&
                 static_cast<uint32_t>(user) == static_cast<uint32_t>(m_store.GetUserId());
    if (whole)
    {
        // The record is created only after the header has passed, and the rest of the payload is
        // read into it.
        FreshProgress();
        whole = m_progress->Read(payload) == ReadResult::Ok;
    }
    if (whole)
    {
        m_loadState = kLoadIdle;
        return;
    }
    // Another user's file, another tag, a short header or a rejected archive.
    m_lastLoadResult = kSaveReadDamaged;
    // Replaces anything a rejected archive left half read, so a damaged file always ends with an
    // empty record.
    FreshProgress();
    ShowLoadPopup(3, true, kActionSaveFresh);
}

// Only records the popup. It appears on the next UpdateSavingIndicator call.
void StoreProfileManager::ShowLoadPopup(int32_t kind, bool leftSwitchesOff, int32_t action)
{
    m_loadPopup = kind;
    m_loadLeftSwitchesOff = leftSwitchesOff;
    m_loadAction = action;
    m_loadState = kLoadShowPopup;
}

void StoreProfileManager::OnProgressLoadFailed(int32_t code)
{
    m_lastLoadResult = code;
    // Every failure starts from an empty record, whichever way the popup is later answered.
    FreshProgress();
    switch (code)
    {
    case kSaveReadDamaged:
        ShowLoadPopup(3, true, kActionSaveFresh);
        break;
    case kSaveReadMissing:
        // No popup for a missing file. The load goes idle before Save, so the state seen during
        // the save is the save's own. Save still returns early when saving is off.
        m_loadState = kLoadIdle;
        Save(kSaveProgress);
        break;
    case kSaveReadUnreadable:
        ShowLoadPopup(0, true, kActionLoadAgain);
        break;
    case kSaveReadUnavailable:
        // Saving goes off at once. Popup 2 has no left button, and its right button only confirms
        // the change.
        m_savingEnabled = false;
        ShowLoadPopup(2, false, kActionSavingOff);
        break;
    default:
        ShowLoadPopup(1, true, kActionLoadAgain);
        break;
    }
}

void StoreProfileManager::UpdateSavingIndicator()
{
    m_progressStorage->Update();
    m_settingsStorage->Update();

    // Moving to PopupShown keeps the popup from being shown again on later calls.
    if (m_loadState == kLoadShowPopup)
    {
        const Popup& popup = kPopups[m_loadPopup];
        std::fprintf(stderr, "Vantorr: the progress file could not be loaded (%d): %s\n", m_lastLoadResult,
                     popup.text);
        m_dialog.ShowPopup(popup.text, popup.left, popup.right);
        m_loadState = kLoadPopupShown;
    }

    // The timer is updated on every call, even while no save is running.
    m_timer->Update();
    switch (m_saveState)
    {
    case kSaveShowIndicator:
        m_dialog.ShowSaving();
        // The hold is timed from the moment the indicator appears.
        m_timer->SetElapsed(0.0f);
        m_timer->SetRunning(true);
        m_saveState = kSaveWaiting;
        break;
    case kSaveWaiting:
        if (m_saveDone)
            m_saveState = kSaveHolding;
        break;
    // Holding ends only once the elapsed time passes kIndicatorSeconds (1.5), so a save that
    // completes in 0.2 s still keeps the indicator up for more than 1.5 s.
    case kSaveHolding:
        if (m_timer->GetElapsed() > kIndicatorSeconds)
        {
            m_dialog.Hide();
            m_timer->SetRunning(false);
            m_saveState = kSaveIdle;
        }
        break;
    case kSaveShowPopup:
    {
        const Popup& popup = kPopups[m_savePopup];
        std::fprintf(stderr, "Vantorr: saving failed: %s\n", popup.text);
        m_dialog.ShowPopup(popup.text, popup.left, popup.right);
        m_saveState = kSavePopupShown;
        break;
    }
    default:
        break;
    }
}

void StoreProfileManager::OnButton(const char* name)
{
    // Any other button name leaves both popups unanswered.
    const bool left = std::strcmp(name, "btnLeft") == 0;
    const bool right = std::strcmp(name, "btnRight") == 0;
    if (m_loadState == kLoadPopupShown)
    {
        // On popup 2, m_loadLeftSwitchesOff is false, so a left press does nothing there.
        if (left && m_loadLeftSwitchesOff)
        {
            m_dialog.Hide();
            m_savingEnabled = false;
            m_loadState = kLoadIdle;
        }
        else if (right)
        {
            m_dialog.Hide();
            if (m_loadAction == kActionSaveFresh)
            {
                m_loadState = kLoadIdle;
                // Writes the empty record that the failed load left behind.
                Save(m_pendingKind);
            }
            else if (m_loadAction == kActionLoadAgain)
                LoadProgress();
            else
            {
                m_savingEnabled = false;
                m_loadState = kLoadIdle;
            }
        }
    }
    // A Save started by the load branch above sets kSaveShowIndicator, so the same press cannot
    // also answer a save popup.
    if (m_saveState == kSavePopupShown)
    {
        if (left && kPopups[m_savePopup].left != nullptr)
        {
            m_dialog.Hide();
            m_savingEnabled = false;
            m_saveState = kSaveIdle;
        }
        else if (right)
        {
            m_dialog.Hide();
            m_saveState = kSaveIdle;
            // Action 1 only confirms that saving is off. Any other action repeats the failed save
            // of the same kind.
            if (m_saveAction == 1)
                m_savingEnabled = false;
            else
                Save(m_pendingKind);
        }
    }
}
