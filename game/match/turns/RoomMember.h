#pragma once

#include <cstdint>

#include "Core/WString.h"
#include "game/match/board/RatingRecordSet.h"

// RoomMember, minimal form: one member of a game room as match set-up reads
// it: name, 64-bit user id (the store layer's user id; the member's player
// takes it as network id), the rating records when the member brought them,
// and the member info (character 1-4 or 0 not chosen, ready flag, title). The
// online services add the byte form.
struct RoomMember
{
    static constexpr int32_t kNoTitle = 26;

    WString name;
    uint64_t userId = 0;
    bool hasRatings = false;
    RatingRecordSet ratings;
    int32_t character = 0;
    bool ready = false;
    int32_t title = kNoTitle;
};
