#pragma once

#include "fakes/ScriptedLobby.h"
#include "platform/store/PeerIdentity.h"
#include "platform/store/PeerTransport.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// The scripted lobby of one machine when the room's machines are separate
// processes: each member publishes where its transport listens and the key
// its tickets are signed with as a file in a folder they all share, and finds
// the others there. What the lobby service would tell (who entered, who owns
// the room) the test's script says; the folder only carries the addresses.
class SharedFolderRoom
{
public:
    SharedFolderRoom(std::string folder, uint64_t localId, ScriptedLobby& lobby,
                     Platform::PeerTransport& transport, const Platform::PeerIdentity::PublicKey& key)
        : m_folder(std::move(folder)), m_localId(localId), m_lobby(lobby), m_transport(transport), m_key(key)
    {
    }

    // Writes this member's file whole (a temporary renamed into place), so a
    // reader never sees half of it.
    bool Publish() const
    {
        const std::string path = MemberPath(m_localId);
        {
            std::ofstream out(path + ".tmp", std::ios::trunc);
            const Platform::PeerEndpoint endpoint = m_transport.GetEndpoint();
            out << endpoint.address << ' ' << endpoint.port << ' ';
            for (const uint8_t byte : m_key)
                out << static_cast<int>(byte) << ' ';
            if (!out.flush())
                return false;
        }
        return std::rename((path + ".tmp").c_str(), path.c_str()) == 0;
    }

    // The owner's side: the member entered when its file is there (its
    // transport is then listed and the lobby emits its entry); false while it
    // is not.
    bool Admit(uint64_t memberId, const WString& name)
    {
        if (!Introduce(memberId))
            return false;
        m_lobby.Enter(memberId, name);
        return true;
    }

    // A joining member's side: the owner was there when this member entered
    // (listed, owning the lobby) once its file is there; false while it is not.
    bool EnterOwnedBy(uint64_t ownerId, const WString& name)
    {
        if (!Introduce(ownerId))
            return false;
        m_lobby.List(ownerId, name);
        m_lobby.ownerId = ownerId;
        return true;
    }

    // A word this member leaves for the others ("done"), with a number.
    void Mark(const char* word, uint32_t value = 0) const
    {
        const std::string path = WordPath(m_localId, word);
        std::ofstream(path + ".tmp") << value;
        std::rename((path + ".tmp").c_str(), path.c_str());
    }
    bool HasMarked(uint64_t memberId, const char* word) const
    {
        uint32_t value = 0;
        return ReadMark(memberId, word, value);
    }
    bool ReadMark(uint64_t memberId, const char* word, uint32_t& value) const
    {
        std::ifstream in(WordPath(memberId, word));
        return static_cast<bool>(in >> value);
    }

private:
    bool Introduce(uint64_t memberId)
    {
        std::ifstream in(MemberPath(memberId));
        Platform::PeerEndpoint endpoint;
        Platform::PeerIdentity::PublicKey key{};
        uint32_t port = 0;
        in >> endpoint.address >> port;
        for (uint8_t& byte : key)
        {
            int value = -1;
            in >> value;
            if (value < 0 || value > 255)
                return false;
            byte = static_cast<uint8_t>(value);
        }
        if (!in || port == 0 || port > 65535)
            return false;
        endpoint.port = static_cast<uint16_t>(port);
        m_transport.SetMember(memberId, endpoint, key);
        return true;
    }

    std::string MemberPath(uint64_t memberId) const { return WordPath(memberId, "member"); }
    std::string WordPath(uint64_t memberId, const char* word) const
    {
        char name[64];
        std::snprintf(name, sizeof(name), "/%" PRIx64 ".%s", memberId, word);
        return m_folder + name;
    }

    std::string m_folder;
    uint64_t m_localId;
    ScriptedLobby& m_lobby;
    Platform::PeerTransport& m_transport;
    Platform::PeerIdentity::PublicKey m_key;
};
