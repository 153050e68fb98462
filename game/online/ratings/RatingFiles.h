#pragma once

#include "game/match/board/RatingRecordSet.h"

namespace Platform
{
class Store;
}

// The local player's three ranked ratings in the user's stored file
// "00001.bin": exactly the 21-byte form of the set, inside the save framing.

enum class RatingFileState
{
    Missing, // no file yet: the player starts with default records
    Damaged, // framing, checksum or length wrong: the defaults stand in
    Good,
};

// Reads the ratings; anything but a good file gives three default records. A
// damaged file is left as it is, for the caller to report: it is replaced
// only when a rating next changes.
RatingFileState LoadRatingRecords(Platform::Store& store, RatingRecordSet& ratings);
// Writes the 21 bytes; false when the store refused them.
bool SaveRatingRecords(Platform::Store& store, const RatingRecordSet& ratings);
