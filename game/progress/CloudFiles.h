#pragma once

#include <cstdint>

#include "Core/DatagramPacket.h"
#include "Core/String.h"

namespace Platform
{
class Store;
}

// Reading and writing a framed save file among the user's stored files.

enum class CloudReadResult : int32_t
{
    Missing = 0, // no size could be had (a missing or empty file)
    Damaged = 1, // short read, too large, or a checksum that does not match
    Good = 2,    // payload holds the file's payload
};

CloudReadResult ReadCloudFile(Platform::Store& store, const String& name, DatagramPacket& payload);

enum class CloudWriteResult : int32_t
{
    Written = 0,
    NoQuota = 1,     // the space for the files cannot be told
    WriteFailed = 2, // the file could not be written; the old one is whole
};

CloudWriteResult WriteCloudFile(Platform::Store& store, const String& name, const uint8_t* payload,
                                uint32_t length);
