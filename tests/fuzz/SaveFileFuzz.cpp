// The save readers over arbitrary file bytes: the same bytes as the progress
// file, loaded by the profile manager, and as the settings file, read by the
// start-up settings reader.

#include <cstddef>
#include <cstdint>

#include "Core/WeakPtr.h"
#include "FuzzCheck.h"
#include "fakes/FakeStore.h"
#include "game/match/play/MenuButtonListener.h"
#include "game/progress/GameSettingsFile.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileDialog.h"
#include "game/progress/StoreProfileManager.h"

namespace
{
class SilentDialog final : public ProfileDialog
{
public:
    void ShowSaving() override {}
    void ShowPopup(const char*, const char*, const char*) override { ++popups; }
    void Hide() override {}
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>&) override {}
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>&) override {}
    int popups = 0;
};

class SettingsAnswer final : public SettingsReadListener
{
public:
    void OnSettingsMissing() override { ++answers; }
    void OnSettingsLoaded(const StoredDisplaySettings&) override
    {
        ++answers;
        loaded = true;
    }
    int answers = 0;
    bool loaded = false;
};

ProgressTables Tables()
{
    ProgressTables tables;
    tables.levelCount = 40;
    for (int32_t i = 0; i < 24; ++i)
        tables.campaign.PushBack(CampaignEntry{i + 12, i == 0 ? 0 : i, String("map")});
    return tables;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FakeStore store;
    store.userId = 0x1234;
    store.files["auto.sav"].assign(data, data + size);
    store.files["settings.dat"].assign(data, data + size);

    // The progress file: any bytes end in a record, and either loaded (no
    // popup, nothing written) or with the corrupt-file popup.
    {
        SilentDialog dialog;
        StoreProfileManager profile(store, dialog, nullptr, Tables(), GameSettings(640, 480));
        profile.LoadProgress();
        profile.UpdateSavingIndicator();
        FuzzCheck(profile.GetProgress() != nullptr);
        FuzzCheck(store.writeCount == 0);
        FuzzCheck(dialog.popups == (profile.IsBusy() ? 1 : 0));
        if (!profile.IsBusy())
        {
            // A record that loaded saves and loads back to the same bytes.
            ByteVector first;
            profile.GetProgress()->Write(first);
            PlayerProgress again(Tables());
            ByteReader reader(first);
            FuzzCheck(again.Read(reader) == ReadResult::Ok && reader.IsAtEnd());
        }
    }

    // The settings file: exactly one answer, the defaults unless it loaded.
    {
        GameSettingsFile settings(640, 480);
        settings.SetStore(&store);
        const SharedPtr<SettingsAnswer> answer(new SettingsAnswer());
        settings.StartRead(WeakPtr<SettingsReadListener>(answer));
        settings.Poll();
        settings.Poll();
        FuzzCheck(answer->answers == 1);
        FuzzCheck(answer->loaded || settings.GetSettings().GetParticles() == 2);
    }
    return 0;
}
