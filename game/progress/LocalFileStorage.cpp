/*
 * Reads and writes the settings file through the platform store, framing each write and unframing
 * each read. Read only checks that the file exists and keeps the handler. The next Update does the
 * size check, the read and the unframing, and calls the handler once. Write finishes within the
 * call.
 */
#include "game/progress/LocalFileStorage.h"

#include "game/progress/SaveFraming.h"
#include "platform/store/Store.h"

LocalFileStorage::LocalFileStorage(Platform::Store& store, const char* fileName)
    : m_store(store), m_fileName(fileName)
{
}

void LocalFileStorage::Read(const SharedPtr<SaveReadHandler>& handler)
{
    // A null handler starts nothing.
    if (!handler)
        return;
    if (!m_store.FileExists(m_fileName.CStr()))
    {
        handler->OnSaveReadFailed(kSaveReadMissing);
        return;
    }
    m_handler = handler;
}

void LocalFileStorage::Update()
{
    if (!m_handler)
        return;
    // The handler may start another read; it is released before it is called.
    const SharedPtr<SaveReadHandler> handler = m_handler;
    m_handler.Release();

    const uint32_t size = m_store.GetFileSize(m_fileName.CStr());
    // Existence is checked again because the file may have gone between Read and Update. A zero
    // size for a file that still exists falls through to the size check and counts as damaged.
    if (size == 0 && !m_store.FileExists(m_fileName.CStr()))
    {
        handler->OnSaveReadFailed(kSaveReadMissing);
        return;
    }
    // Only the exact framed size is accepted: 144 bytes, which is the 140-byte archive plus its
    // frame.
    if (size != kFramedSize)
    {
        handler->OnSaveReadFailed(kSaveReadDamaged);
        return;
    }
    DatagramPacket bytes(kFramedSize);
    if (m_store.FileRead(m_fileName.CStr(), bytes.Data(), kFramedSize) != kFramedSize)
    {
        handler->OnSaveReadFailed(kSaveReadUnreadable);
        return;
    }
    if (!UnframeSave(bytes))
    {
        handler->OnSaveReadFailed(kSaveReadDamaged);
        return;
    }
    ByteReader reader(bytes.Data(), bytes.Length());
    handler->OnSaveRead(reader);
}

void LocalFileStorage::Write(const ByteVector& payload, const SharedPtr<SaveWriteCompletion>& completion)
{
    const uint32_t length = static_cast<uint32_t>(payload.Size());
    uint64_t free = 0;
    int32_t code = kSaveWritten;
    // The +4 is the frame's overhead, so a 140-byte archive needs 144 free bytes. A store that
    // cannot report its free space is treated as full.
    if (!m_store.GetFreeDiskBytes(free) || free < static_cast<uint64_t>(length) + 4)
        code = kSaveWriteNoDiskSpace;
    else
    {
        const DatagramPacket framed = FrameSave(payload.Data(), length);
        if (!m_store.FileWrite(m_fileName.CStr(), framed.Data(), framed.Length()))
            code = kSaveWriteFailed;
    }
    // The completion is optional; without one, the result code goes nowhere.
    if (completion)
        completion->OnSaveWriteCompleted(code);
}
