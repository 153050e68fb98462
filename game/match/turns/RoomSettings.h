#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "game/match/turns/RoomSlot.h"

// The room byte-form modes: the 4 header bytes alone, or the header with the
// four slots in lobby, full or copy form (copy is the full form's bytes).
enum RoomSettingsForm : uint32_t
{
    kRoomFormHeader = 0,
    kRoomFormLobby = 1,
    kRoomFormFull = 2,
    kRoomFormCopy = 3,
};

// RoomSettings: what a game room decided for its match: game type (0
// friendly, 1 ranked), map id (the level's index in the levels table), whether
// it came from the matchmaking queue, the turn-time limit code (TurnTimeType:
// 0, 1, 2 timed, 3 no limit) and its four slots, slot i at index i.
//
// Byte form: game type, map id, queued and turn-time limit as one byte each
// (their low 8 bits), then in the lobby, full and copy forms the four slots in
// order (lobby slots in lobby mode, the others in full mode).
struct RoomSettings
{
    static constexpr uint32_t kSlotCount = 4;

    int32_t gameType = 0;
    int32_t mapId = 0;
    bool queued = false;
    int32_t turnTimeLimit = 0;
    RoomSlot slots[kSlotCount];

    RoomSettings()
    {
        for (uint32_t i = 0; i < kSlotCount; ++i)
            slots[i].index = static_cast<int32_t>(i);
    }

    void Write(ByteVector& bytes, uint32_t form) const;
    // Reads a room form into this record: the header, and for the forms with
    // slots the four slots placed by their order (each takes the index of its
    // position, whatever index byte it carried). The header form leaves the
    // slots as they were. Any short or refused part fails the whole read and
    // leaves the record as it was.
    bool ReadFromBytes(ByteReader& reader, uint32_t form);

    // Exchanges two slots' types and members; each keeps its index.
    void SwapSlots(uint32_t a, uint32_t b);

    // 0 (none) followed by each character 1-4 that no member holds, ascending.
    void GetFreeCharacters(Vector<int32_t>& out) const;
    // Gives every member of a used slot without a character the next free
    // one, in slot order, lowest first.
    void AssignFreeCharacters();
    uint32_t CountUsedSlots() const;
    uint32_t CountOnlineSlots() const;
    // Whether an occupied slot holds the member with that user id.
    bool HasMember(uint64_t userId) const;
    // The index of the slot whose member has that user id, 0 when none.
    uint32_t FindMemberSlot(uint64_t userId) const;
};
