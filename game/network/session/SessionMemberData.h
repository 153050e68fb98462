#pragma once

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/WString.h"

#include <cstdint>

// What a network session knows of one room member: its id, its name and its
// member data bytes, copied in, with a reader over the bytes for the room
// helpers that take the blob apart.
class SessionMemberData
{
public:
    SessionMemberData(uint64_t memberId, const WString& name, const ByteVector& data);
    SessionMemberData(const SessionMemberData&) = delete;
    SessionMemberData& operator=(const SessionMemberData&) = delete;

    uint64_t GetMemberId() const { return m_memberId; }
    const WString& GetName() const { return m_name; }
    const ByteVector& GetData() const { return m_data; }
    // Replaces the data and starts the reader over the new bytes.
    void SetData(const ByteVector& data);
    // A reader over the data from its first byte.
    ByteReader& GetReader() { return m_reader; }

private:
    uint64_t m_memberId;
    WString m_name;
    ByteVector m_data;
    ByteReader m_reader;
};
