#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/SharedPtr.h"

// Result codes of the save storages, as the profile manager turns them into
// popups.
//
// Read failures:
constexpr int32_t kSaveReadDamaged = 1;     // checksum, size or short read
constexpr int32_t kSaveReadMissing = 2;     // the file does not exist
constexpr int32_t kSaveReadUnreadable = 3;  // it exists but could not be read
constexpr int32_t kSaveReadUnavailable = 4; // the user's storage cannot be reached
// Write completions:
constexpr int32_t kSaveWritten = 0;
constexpr int32_t kSaveWriteNoDiskSpace = 2; // nothing written
constexpr int32_t kSaveWriteFailed = 3;      // the disk write failed; the old file is whole
constexpr int32_t kSaveWriteCloudFailed = 5; // the cloud quota or write failed

// Told how a write ended; called exactly once.
class SaveWriteCompletion
{
public:
    virtual ~SaveWriteCompletion() = default;
    virtual void OnSaveWriteCompleted(int32_t code) = 0;
};

// Told how a read ended: exactly one of the two, once. The reader covers the
// payload only while the call runs.
class SaveReadHandler
{
public:
    virtual ~SaveReadHandler() = default;
    virtual void OnSaveRead(ByteReader& payload) = 0;
    virtual void OnSaveReadFailed(int32_t code) = 0;
};

// SaveStorage: where one save file is kept. The storage holds a reference to
// the callbacks until it calls them.
class SaveStorage
{
public:
    virtual ~SaveStorage() = default;
    // Drives asynchronous work; once per frame by the owner.
    virtual void Update() = 0;
    virtual void Write(const ByteVector& payload, const SharedPtr<SaveWriteCompletion>& completion) = 0;
    virtual void Read(const SharedPtr<SaveReadHandler>& handler) = 0;
};
