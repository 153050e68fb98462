#pragma once

#include "platform/os/AsyncFileIo.h"

#include <cstdint>

// One open file of the FileSystem, from FileSystem::Open to FileSystem::Close.
// Reads start at the position and advance it as their bytes are delivered.
class FileHandle
{
public:
    FileHandle(Platform::AsyncFileIo::FileId osHandle, uint32_t serial)
        : m_osHandle(osHandle), m_serial(serial)
    {
    }

    uint32_t GetPosition() const { return m_position; }
    Platform::AsyncFileIo::FileId GetOsHandle() const { return m_osHandle; }

    // A number that tells this handle apart from every other one opened in this run.
    uint32_t GetSerial() const { return m_serial; }

private:
    friend class FileSystem;
    friend class ReadScheduler;

    uint32_t m_position = 0;
    Platform::AsyncFileIo::FileId m_osHandle;
    uint32_t m_serial;
};
