/*
 * Keeps one save file among the platform store's cloud files, finishing every read and write
 * inside the call and translating the results into the save-storage codes. A read checks log-on,
 * then whether the file exists, then whether the whole file reads correctly, so each failure
 * reports exactly one code.
 */
#include "game/progress/SteamCloudStorage.h"

#include "game/progress/CloudFiles.h"
#include "platform/store/Store.h"

SteamCloudStorage::SteamCloudStorage(Platform::Store& store, const char* fileName)
    : m_store(store), m_fileName(fileName)
{
}

void SteamCloudStorage::Write(const ByteVector& payload, const SharedPtr<SaveWriteCompletion>& completion)
{
    const CloudWriteResult result =
        WriteCloudFile(m_store, m_fileName, payload.Data(), static_cast<uint32_t>(payload.Size()));
    // Only a Written result counts as success; every other result becomes kSaveWriteCloudFailed. A
    // null completion still performs the write.
    if (completion)
        completion->OnSaveWriteCompleted(result == CloudWriteResult::Written ? kSaveWritten
                                                                             : kSaveWriteCloudFailed);
}

void SteamCloudStorage::Read(const SharedPtr<SaveReadHandler>& handler)
{
    // A null handler returns before the store is touched, so nothing is read and no code is
    // reported.
    if (!handler)
        return;
    if (!m_store.IsLoggedOn())
    {
        handler->OnSaveReadFailed(kSaveReadUnavailable);
        return;
    }
    if (!m_store.FileExists(m_fileName.CStr()))
    {
        handler->OnSaveReadFailed(kSaveReadMissing);
        return;
    }
    DatagramPacket payload;
    // The file exists, so no size means an empty file: damaged, like any
    // other file that does not hold a whole frame.
    if (ReadCloudFile(m_store, m_fileName, payload) != CloudReadResult::Good)
    {
        handler->OnSaveReadFailed(kSaveReadDamaged);
        return;
    }
    // The reader points into the local payload, so it is valid only while OnSaveRead runs.
    ByteReader reader(payload.Data(), payload.Length());
    handler->OnSaveRead(reader);
}
