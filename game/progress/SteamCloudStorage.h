#pragma once

#include "Core/String.h"
#include "game/progress/SaveStorage.h"

namespace Platform
{
class Store;
}

// The progress file ("auto.sav") among the user's stored files. Reads and
// writes finish inside the call.
//
// Read: storage that cannot be reached fails with kSaveReadUnavailable, a
// missing file with kSaveReadMissing; a file that is there but empty, too
// large, short or fails its checksum with kSaveReadDamaged. Write: the framed
// payload replaces the file whole; any failure completes with
// kSaveWriteCloudFailed and leaves the old file as it was.
class SteamCloudStorage final : public SaveStorage
{
public:
    explicit SteamCloudStorage(Platform::Store& store, const char* fileName = "auto.sav");

    void Update() override {}
    void Write(const ByteVector& payload, const SharedPtr<SaveWriteCompletion>& completion) override;
    void Read(const SharedPtr<SaveReadHandler>& handler) override;

    const String& GetFileName() const { return m_fileName; }

private:
    Platform::Store& m_store;
    String m_fileName;
};
