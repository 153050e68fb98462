#include "game/app/shell/GameProcess.h"

#include "game/progress/GameSettings.h"
#include "game/progress/LocalFileStorage.h"
#include "platform/store/LocalStore.h"

bool WriteLowGraphicsSettings(const std::string& home)
{
    // The folder the program's own store opens under XDG_DATA_HOME (home/data):
    // the user id written here is the one the program reads.
    Platform::StoreOptions options;
    options.dataRoot = home + "/data/vantorr";
    Platform::LocalStore store;
    if (store.Start(options) != Platform::StoreStartResult::Ok)
        return false;
    GameSettings settings(320, 240);
    settings.SetShadows(0);
    settings.SetParticles(0);
    settings.SetLighting(0);
    settings.SetPostEffects(0);
    settings.SetAntialiasing(0);
    settings.SetVerticalSync(0);
    ByteVector payload;
    settings.Write(payload);
    LocalFileStorage file(store);
    file.Write(payload, SharedPtr<SaveWriteCompletion>());
    return store.GetFileSize("settings.dat") == LocalFileStorage::kFramedSize;
}
