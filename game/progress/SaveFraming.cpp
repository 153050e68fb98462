/*
 * Frames a save payload by appending a checksum and passing the result through the keyed codec,
 * and undoes that on read. Each call builds its own codec from the two halves of the fixed save
 * key.
 */
#include "game/progress/SaveFraming.h"

#include "Core/PacketChecksum.h"
#include "Core/PacketScrambler.h"

namespace
{
PacketScrambler MakeSaveCodec()
{
    return PacketScrambler(static_cast<uint16_t>(kSaveKeyLow), kSaveKeyHigh);
}
} // namespace

DatagramPacket FrameSave(const uint8_t* payload, uint32_t length)
{
    PacketScrambler codec = MakeSaveCodec();
    return codec.Encode(PacketChecksum::Append(DatagramPacket(payload, length)));
}

bool UnframeSave(DatagramPacket& bytes)
{
    PacketScrambler codec = MakeSaveCodec();
    // The buffer is replaced with the decoded bytes before verification, so on false it holds
    // decoded bytes that failed the check.
    bytes = codec.Decode(bytes);
    return PacketChecksum::Verify(bytes);
}
