/*
 * Converts a room member to bytes and back in the full, join and lobby modes. Write emits the
 * optional id and name, then a ratings flag with the rating set when the flag is set, then the
 * three-byte info. Read parses the same order into a scratch member through a copied reader, and
 * replaces the member and advances the caller's reader only when every part succeeds.
 */
#include "game/match/turns/RoomMember.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/match/turns/WideTextForm.h"

void RoomMember::WriteInfo(ByteVector& bytes) const
{
    bytes.PushBack(static_cast<uint8_t>(title & 0xFF));
    bytes.PushBack(static_cast<uint8_t>(character & 0xFF));
    bytes.PushBack(ready ? 1 : 0);
}

bool RoomMember::ReadInfo(ByteReader& reader)
{
    // The size test runs first so the character peek at offset 1 stays inside the form. The title
    // and character are both checked before any byte is consumed, so a refused info leaves the
    // reader unmoved.
    if (reader.Remaining() < kInfoFormSize || reader.Cursor()[1] > kMaxCharacter)
        return false;
    const int32_t titleRead = reader.Cursor()[0];
    if (titleRead >= kTitleCount && titleRead != kNoTitle)
        return false;
    uint8_t titleByte = 0;
    uint8_t characterByte = 0;
    uint8_t readyByte = 0;
    reader.ReadUInt8(titleByte);
    reader.ReadUInt8(characterByte);
    reader.ReadUInt8(readyByte);
    title = titleByte;
    character = characterByte;
    ready = readyByte != 0;
    return true;
}

void RoomMember::Write(ByteVector& bytes, uint32_t mode) const
{
    if (mode != kFormJoin)
    {
        bytes.AppendUInt64(userId);
        AppendWideText(bytes, name);
    }
    // The lobby form drops ratings even for a member that has them, but the flag byte is still
    // written, as 0, so a reader always finds it.
    const bool withRatings = hasRatings && mode != kFormLobby;
    bytes.PushBack(withRatings ? 1 : 0);
    if (withRatings)
        ratings.Write(bytes);
    WriteInfo(bytes);
}

bool RoomMember::Read(ByteReader& reader, uint32_t mode)
{
    ByteReader probe = reader;
    RoomMember read;
    if (mode != kFormJoin && (!probe.ReadUInt64(read.userId) || !ReadWideText(probe, read.name)))
        return false;
    uint8_t flag = 0;
    if (!probe.ReadUInt8(flag) || flag > 1)
        return false;
    read.hasRatings = flag == 1;
    if (read.hasRatings && !read.ratings.Read(probe))
        return false;
    if (!read.ReadInfo(probe))
        return false;
    *this = read;
    // The caller's reader moves only after the member is replaced, so a failure at any earlier
    // step consumes nothing.
    reader = probe;
    return true;
}
