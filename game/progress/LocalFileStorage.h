#pragma once

#include "Core/String.h"
#include "game/progress/SaveStorage.h"

namespace Platform
{
class Store;
}

// The settings file ("settings.dat") among the user's stored files. A read
// is started by Read and finished by the next Update; a write finishes inside
// the call.
//
// Read: a missing file fails with kSaveReadMissing; one that cannot be read
// with kSaveReadUnreadable; any size other than kFramedSize, or a checksum
// that does not match, with kSaveReadDamaged (a file of the wrong size is not
// read at all). Write: with fewer free bytes than the framed file needs
// (or when the free space cannot be told) it completes with
// kSaveWriteNoDiskSpace and writes nothing; a failed write completes with
// kSaveWriteFailed and leaves the old file whole.
class LocalFileStorage final : public SaveStorage
{
public:
    // The framed size of the settings record: the only size a read accepts.
    static constexpr uint32_t kFramedSize = 144;

    explicit LocalFileStorage(Platform::Store& store, const char* fileName = "settings.dat");

    void Update() override;
    void Write(const ByteVector& payload, const SharedPtr<SaveWriteCompletion>& completion) override;
    // A second Read while one runs replaces the handler.
    void Read(const SharedPtr<SaveReadHandler>& handler) override;

    bool IsReading() const { return static_cast<bool>(m_handler); }

private:
    Platform::Store& m_store;
    String m_fileName;
    SharedPtr<SaveReadHandler> m_handler;
};
