#include "Core/PacketScrambler.h"

namespace
{

inline uint32_t Step(uint32_t s)
{
    return s * 214013u + 2531011u;
}

inline uint8_t Mask(uint32_t stepped)
{
    return static_cast<uint8_t>(stepped >> 19);
}

// One encoding step: the mask comes from the stepped state, then the plain
// byte is fed back into the state.
inline uint8_t EncodeStep(uint32_t& s, uint8_t plain)
{
    s = Step(s) ^ (static_cast<uint32_t>(plain) << 7);
    return plain ^ Mask(s);
}

inline uint8_t DecodeStep(uint32_t& s, uint8_t scrambled)
{
    const uint32_t t = Step(s);
    const uint8_t plain = scrambled ^ Mask(t);
    s = t ^ (static_cast<uint32_t>(plain) << 7);
    return plain;
}

} // namespace

PacketScrambler::PacketScrambler(uint16_t firstKey, uint32_t secondKey)
    : m_firstKey(firstKey), m_secondKey(secondKey)
{
}

namespace
{

// Runs one pass over the bytes, from the first to the last or backwards,
// starting from state s; returns the last state.
template <class Step> uint32_t RunPass(uint8_t* bytes, uint32_t length, bool forward, uint32_t s, Step step)
{
    for (uint32_t n = 0; n < length; ++n)
    {
        uint8_t& b = bytes[forward ? n : length - 1 - n];
        b = step(s, b);
    }
    return s;
}

} // namespace

DatagramPacket PacketScrambler::Encode(const DatagramPacket& packet)
{
    DatagramPacket result(packet);
    if (result.Length() == 0)
        return result;
    RunPass(result.Data(), result.Length(), false, m_firstKey, EncodeStep);
    m_state = RunPass(result.Data(), result.Length(), true, m_secondKey, EncodeStep);
    return result;
}

DatagramPacket PacketScrambler::Decode(const DatagramPacket& packet)
{
    DatagramPacket result(packet);
    if (result.Length() == 0)
        return result;
    RunPass(result.Data(), result.Length(), true, m_secondKey, DecodeStep);
    m_state = RunPass(result.Data(), result.Length(), false, m_firstKey, DecodeStep);
    return result;
}

uint8_t PacketScrambler::EncodeByte(uint8_t plain)
{
    return EncodeStep(m_state, plain);
}

uint8_t PacketScrambler::DecodeByte(uint8_t scrambled)
{
    return DecodeStep(m_state, scrambled);
}
