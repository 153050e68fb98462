/*
 * Once ConnectTo has joined it to a relay's signals, each callback records what it heard:
 * identifiers and codes in vectors, simple events as counters, and reader payloads copied into
 * byte vectors so they outlive the reader. Callbacks that take an accepted flag answer with
 * acceptJoins or acceptMemberData, and a member join also runs onJoined when it is set. Tests
 * inspect the public fields afterwards.
 */
#pragma once

#include "Core/ByteReader.h"
#include "game/match/play/RoomEventListener.h"
#include "game/match/play/RoomEventRelay.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Hears every signal of a room event relay and keeps what it heard. Joins and
// member data are accepted unless the test says otherwise.
class RecordingRoomEvents final : public RoomEventListener
{
public:
    struct Received
    {
        uint64_t sender;
        uint32_t kind;
        std::vector<uint8_t> payload;
    };

    // The same shared pointer is connected to every listed signal; self is expected to own this
    // object.
    void ConnectTo(RoomEventRelay& relay, const SharedPtr<RoomEventListener>& self)
    {
        relay.Errors().Connect(self);
        relay.MembersLeft().Connect(self);
        relay.MatchMessages().Connect(self);
        relay.MemberData().Connect(self);
        relay.RoomReady().Connect(self);
        relay.Joined().Connect(self);
        relay.MembersJoined().Connect(self);
        relay.HandshakeDone().Connect(self);
        relay.StartMessages().Connect(self);
        relay.RoomHeaderData().Connect(self);
        relay.OwnerChanges().Connect(self);
        relay.LeftRoom().Connect(self);
        relay.SearchDone().Connect(self);
    }

    void OnSessionError(uint32_t code) override { errors.push_back(code); }
    void OnMemberLeft(uint64_t memberId) override { left.push_back(memberId); }
    void OnMatchMessage(uint64_t senderId, uint32_t kind, ByteReader* reader) override
    {
        // Copies the unread bytes from the reader's cursor onwards, so the recorded payload stays
        // valid after the callback returns.
        matchMessages.push_back(Received{
            senderId, kind, std::vector<uint8_t>(reader->Cursor(), reader->Cursor() + reader->Remaining())});
    }
    void OnRoomReady(uint64_t localId) override { roomReady.push_back(localId); }
    void OnJoined(ByteReader* settings, uint64_t, const Vector<RoomStateMember>* members) override
    {
        // Both are replaced, not added to: only the settings and member list of the latest join
        // are kept.
        joinedSettings.assign(settings->Cursor(), settings->Cursor() + settings->Remaining());
        joinedMembers.clear();
        for (const RoomStateMember& member : *members)
            joinedMembers.push_back(member.memberId);
    }
    void OnMemberJoined(uint64_t memberId, const WString&, ByteReader*, bool* accepted) override
    {
        // Recorded before the answer is set, so rejected members appear in joined too; onJoined
        // runs after accepted is written, whatever it was set to.
        joined.push_back(memberId);
        *accepted = acceptJoins;
        if (onJoined)
            onJoined(memberId);
    }
    void OnHandshakeDone() override { ++handshakes; }
    void OnOwnerChanged(uint64_t ownerId) override { owners.push_back(ownerId); }
    void OnLeftRoom() override { ++leftRoom; }
    void OnSearchDone() override { ++searchesDone; }
    void OnStartMessage(ByteReader* start) override
    {
        starts.emplace_back(start->Cursor(), start->Cursor() + start->Remaining());
    }
    void OnMemberDataBytes(uint64_t memberId, ByteReader*, bool* accepted) override
    {
        // Every member is recorded, including those whose data is rejected.
        memberData.push_back(memberId);
        *accepted = acceptMemberData;
    }

    bool acceptJoins = true;
    bool acceptMemberData = true;
    // What the room does while it admits a member (a host seats it).
    std::function<void(uint64_t)> onJoined;
    std::vector<uint32_t> errors;
    std::vector<uint64_t> left;
    std::vector<Received> matchMessages;
    std::vector<uint64_t> roomReady;
    std::vector<uint8_t> joinedSettings;
    std::vector<uint64_t> joinedMembers;
    std::vector<uint64_t> joined;
    int handshakes = 0;
    std::vector<uint64_t> owners;
    int leftRoom = 0;
    int searchesDone = 0;
    std::vector<std::vector<uint8_t>> starts;
    std::vector<uint64_t> memberData;
};
