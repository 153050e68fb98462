/*
 * Reads and writes a framed save among the store's files. ReadCloudFile checks the size, reads the
 * whole file, and strips and checks the frame before handing over the payload. WriteCloudFile
 * frames the payload, requires the store to report a quota, then writes the file.
 */
#include "game/progress/CloudFiles.h"

#include "game/progress/SaveFraming.h"
#include "platform/store/Store.h"

CloudReadResult ReadCloudFile(Platform::Store& store, const String& name, DatagramPacket& payload)
{
    // A size of zero counts as missing, so an empty file reads as Missing rather than Damaged.
    const uint32_t size = store.GetFileSize(name.CStr());
    if (size == 0)
        return CloudReadResult::Missing;
    // The size is bounded before the buffer is allocated.
    if (size > kMaxSaveFileBytes)
        return CloudReadResult::Damaged;
    DatagramPacket bytes(size);
    if (store.FileRead(name.CStr(), bytes.Data(), size) != size)
        return CloudReadResult::Damaged;
    if (!UnframeSave(bytes))
        return CloudReadResult::Damaged;
    // payload is set only on Good; every failure leaves it as it was.
    payload = static_cast<DatagramPacket&&>(bytes);
    return CloudReadResult::Good;
}

CloudWriteResult WriteCloudFile(Platform::Store& store, const String& name, const uint8_t* payload,
                                uint32_t length)
{
    const DatagramPacket framed = FrameSave(payload, length);
    uint64_t total = 0;
    uint64_t available = 0;
    if (!store.GetQuota(total, available))
        return CloudWriteResult::NoQuota;
    if (!store.FileWrite(name.CStr(), framed.Data(), framed.Length()))
        return CloudWriteResult::WriteFailed;
    return CloudWriteResult::Written;
}
