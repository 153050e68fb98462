#pragma once

#include <cstdint>

#include "Core/WString.h"
#include "game/match/board/RatingRecordSet.h"

class ByteReader;
class ByteVector;

// The modes of the member and slot byte forms: full (id, name, ratings), join
// (ratings but no id or name: the joiner's own request) and lobby (id and
// name, never ratings: room data that anybody may read).
enum RoomFormMode : uint32_t
{
    kFormFull = 0,
    kFormJoin = 1,
    kFormLobby = 2,
};

// RoomMember: one member of a game room: name, 64-bit user id (the store
// layer's user id; the member's player takes it as network id), the rating
// records when the member brought them, and the member info (character 1-4 or
// 0 not chosen, ready flag, title, kNoTitle for none).
//
// Byte forms, little-endian: the info is title (low 8 bits), character and
// ready, one byte each. A member is the id (u64) and the name (wide text)
// except in join mode, a ratings flag byte (never set in lobby mode), the
// 21-byte rating set when the flag is 1, then the info.
struct RoomMember
{
    static constexpr int32_t kNoTitle = 26;
    static constexpr int32_t kMaxCharacter = 4;
    static constexpr uint32_t kInfoFormSize = 3;

    WString name;
    uint64_t userId = 0;
    bool hasRatings = false;
    RatingRecordSet ratings;
    int32_t character = 0;
    bool ready = false;
    int32_t title = kNoTitle;

    bool HasTitle() const { return title != kNoTitle; }

    void WriteInfo(ByteVector& bytes) const;
    // Reads the info form. A short form, a title that is neither a player
    // title nor kNoTitle, or a character above kMaxCharacter fails and
    // changes nothing.
    bool ReadInfo(ByteReader& reader);

    void Write(ByteVector& bytes, uint32_t mode) const;
    // Reads a whole member in a mode: a join-mode member has id 0 and an empty
    // name, a member without the ratings flag has no ratings. Any short part,
    // flag above 1 or refused info fails the whole read and leaves the member
    // as it was.
    bool Read(ByteReader& reader, uint32_t mode);
};
