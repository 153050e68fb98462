#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds a content package in the engine's resource format: a 12-byte header
// (signature, version, record count), then records of one kind byte, a u32
// entry count, the 24-byte entry headers (scope id, name id, data size) and
// the entries' data, all little-endian and unpadded.
class PackageWriter
{
public:
    static constexpr uint32_t kSignature = 0x52544E56; // "VNTR"
    static constexpr uint32_t kVersion = 1;

    struct Entry
    {
        uint64_t scopeId = 0;
        uint64_t nameId = 0;
        std::vector<uint8_t> data;
    };

    // Appends a record; records are written in the order added. Geometry
    // entries carry their own layout; their size field holds the data size.
    void AddRecord(uint8_t kind, std::vector<Entry> entries);

    size_t RecordCount() const { return m_records.size(); }

    std::vector<uint8_t> Build() const;

    // Writes the package atomically: a temporary beside path, flushed, then
    // renamed over it. False with a reason when that failed.
    bool WriteFile(const std::string& path, std::string& error) const;

private:
    struct Record
    {
        uint8_t kind;
        std::vector<Entry> entries;
    };
    std::vector<Record> m_records;
};
