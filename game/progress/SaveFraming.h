#pragma once

#include <cstdint>

#include "Core/DatagramPacket.h"

// Every save file is one framed whole: the payload, the CRC-32 of the payload
// (least significant byte first), and the whole passed through the keyed save
// codec (PacketScrambler) under the save key. The framed file is 4 bytes
// longer than the payload.

// The save key: one 64-bit constant in two halves, the same for every save
// file. A file can only be read back with the key that wrote it.
constexpr uint32_t kSaveKeyLow = 0x0000A7C5u;
constexpr uint32_t kSaveKeyHigh = 0x6E3B91D4u;

// The largest save file the readers take in (1 MiB); anything longer is
// treated as damaged before it is read.
constexpr uint32_t kMaxSaveFileBytes = 1024 * 1024;

// The framed bytes of a payload.
DatagramPacket FrameSave(const uint8_t* payload, uint32_t length);

// Decodes framed bytes in place and strips the checksum; false (damaged) when
// fewer than 4 bytes remain or the checksum does not match.
bool UnframeSave(DatagramPacket& bytes);
