#pragma once

#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/network/messages/MatchMessage.h"
#include "game/network/messages/NetworkMessage.h"
#include "game/network/session/NetworkPeer.h"
#include "platform/store/PeerNetwork.h"

#include <cstdint>

// RoomSessionData: what one visit to a room holds across its sessions: a
// client session that takes over as host hands it on whole, with its peers,
// their connections and the messages still unacknowledged.
struct RoomSessionData
{
    // The match messages kept for a new host to send again.
    static constexpr size_t kRecentMatchMessages = 64;

    explicit RoomSessionData(Platform::PeerNetwork& peerNetwork) : network(peerNetwork) {}
    // Leaving the room: what is still queued for each member goes out before
    // the links close, and the peer network lingers a short, bounded while
    // for its acknowledgements.
    ~RoomSessionData()
    {
        for (const SharedPtr<NetworkPeer>& peer : peers)
            peer->FlushQueued();
    }
    RoomSessionData(const RoomSessionData&) = delete;
    RoomSessionData& operator=(const RoomSessionData&) = delete;

    // The process's peer packets; outlives every peer of the room.
    Platform::PeerNetwork& network;
    // The room's settings in their byte form: on the host what it last
    // published, on a client what it last received.
    ByteVector roomSettings;
    // Every other member known, in order of creation.
    Vector<SharedPtr<NetworkPeer>> peers;
    // The member hosting the room as this machine last knew it; a member
    // that takes over learns here whose match messages it must account for.
    uint64_t hostId = 0;
    // From the match start until the room is reopened; a closed room refuses joins.
    bool closed = false;
    // Members that left the lobby and whose departure no host announced yet.
    Vector<uint64_t> pendingDepartures;
    // What a client sent its host and the host has not acknowledged, oldest first.
    Vector<OwnerPtr<NetworkMessage>> resendQueue;
    // This member's data as the room knows it.
    bool hasOwnMemberData = false;
    ByteVector ownMemberData;
    // The last match messages this member accepted or sent, oldest first.
    Vector<MatchMessage> recentMatchMessages;
};
