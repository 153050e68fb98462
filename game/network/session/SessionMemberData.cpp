/*
 * Keeps one member's id, name and a copy of its data bytes, with a reader that is rebuilt whenever
 * the bytes are replaced.
 */
#include "game/network/session/SessionMemberData.h"

SessionMemberData::SessionMemberData(uint64_t memberId, const WString& name, const ByteVector& data)
    : m_memberId(memberId), m_name(name), m_data(data), m_reader(m_data)
{
}

void SessionMemberData::SetData(const ByteVector& data)
{
    m_data = data;
    m_reader = ByteReader(m_data);
}
