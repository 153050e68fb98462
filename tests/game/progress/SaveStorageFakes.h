/*
 * Test helpers for the storage interfaces. RecordingSaveHandler serves as both read handler and
 * write completion, counting every callback and keeping the last outcome of each kind. Framed
 * wraps FrameSave to give the bytes a stored file holds.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/SaveFraming.h"
#include "game/progress/SaveStorage.h"

// Remembers how a storage read or write ended.
class RecordingSaveHandler final : public SaveReadHandler, public SaveWriteCompletion
{
public:
    void OnSaveRead(ByteReader& payload) override
    {
        // Every kind of callback counts, so a test can check that a request produced exactly one
        // outcome.
        ++calls;
        succeeded = true;
        // Copies only the unread part of the payload, from the reader's cursor to its end.
        bytes.assign(payload.Cursor(), payload.Cursor() + payload.Remaining());
    }
    void OnSaveReadFailed(int32_t code) override
    {
        ++calls;
        failure = code;
    }
    void OnSaveWriteCompleted(int32_t code) override
    {
        ++calls;
        written = code;
    }

    int calls = 0;
    bool succeeded = false;
    // -1 means no failure was reported; the tests expect -1 here after a successful read.
    int32_t failure = -1;
    int32_t written = -1;
    std::vector<uint8_t> bytes;
};

inline std::vector<uint8_t> Framed(const std::vector<uint8_t>& payload)
{
    // The payload size is narrowed to uint32_t for FrameSave.
    const DatagramPacket framed = FrameSave(payload.data(), static_cast<uint32_t>(payload.size()));
    return std::vector<uint8_t>(framed.Data(), framed.Data() + framed.Length());
}
