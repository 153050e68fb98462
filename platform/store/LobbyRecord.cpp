/*
 * Writes a lobby as text and reads it back, rejecting any file out of form or over a limit. Format
 * emits the header, then the id, limit, owner and created lines, then one line per member and per
 * data value. Parse accepts those lines in any order, keyed by their first word. FindMember and
 * RemoveMember work on the parsed members, and ToState copies the record into the form the service
 * hands out.
 */
#include "platform/store/LobbyRecord.h"

#include "platform/store/FolderText.h"

#include <algorithm>
#include <sstream>

namespace Platform
{

namespace
{

const char kHeader[] = "vantorr-lobby 1";

bool ParseMember(const std::vector<std::string>& words, LobbyRecord::Member& member)
{
    std::string key;
    // The id must not be 0, the key must decode to exactly the entry's key length, and the name
    // must stay within kMaxMemberNameBytes.
    if (!ParseDecimal(words[1], member.entry.id) || member.entry.id == 0 ||
        !ParseDecimal(words[2], member.beat) || !ParseDecimal(words[3], member.entry.endpoint.address) ||
        !ParseDecimal(words[4], member.entry.endpoint.port) || !FromHex(words[5], key) ||
        key.size() != member.entry.key.size() || !FromHexOrEmpty(words[6], member.entry.name) ||
        member.entry.name.size() > kMaxMemberNameBytes)
        return false;
    std::copy(key.begin(), key.end(), member.entry.key.begin());
    return true;
}

} // namespace

std::string LobbyRecord::Format() const
{
    std::ostringstream out;
    out << kHeader << '\n';
    out << "id " << id << '\n';
    out << "limit " << memberLimit << '\n';
    out << "owner " << ownerId << '\n';
    out << "created " << createdMs << '\n';
    for (const Member& member : members)
    {
        const LobbyMemberEntry& entry = member.entry;
        // Key and name go in hex so that spaces or newlines in them cannot split the line; an
        // empty name is written as "-".
        out << "member " << entry.id << ' ' << member.beat << ' ' << entry.endpoint.address << ' '
            << entry.endpoint.port << ' ' << ToHex(std::string(entry.key.begin(), entry.key.end())) << ' '
            << HexOrEmpty(entry.name) << '\n';
    }
    for (const auto& [key, value] : data)
        out << "data " << ToHex(key) << ' ' << HexOrEmpty(value) << '\n';
    return out.str();
}

bool LobbyRecord::Parse(const std::string& text)
{
    *this = LobbyRecord();
    std::vector<std::string> lines;
    if (!SplitRecordLines(text, kMaxFileBytes, kHeader, lines))
        return false;
    std::vector<std::string> words;
    bool haveId = false;
    for (const std::string& line : lines)
    {
        const std::string kind = line.substr(0, line.find(' '));
        if (kind == "member")
        {
            Member member;
            // A duplicate member id, or more members than kMaxLobbyMembers, fails the whole file.
            if (members.size() >= kMaxLobbyMembers || !SplitWords(line, 7, words) ||
                !ParseMember(words, member) || FindMember(member.entry.id) != nullptr)
                return false;
            members.push_back(member);
        }
        else if (kind == "data")
        {
            std::string key;
            std::string value;
            if (data.size() >= kMaxLobbyDataKeys || !SplitWords(line, 3, words) || !FromHex(words[1], key) ||
                key.empty() || key.size() > kMaxLobbyKeyBytes || !FromHexOrEmpty(words[2], value) ||
                value.size() > kMaxLobbyValueBytes)
                return false;
            data[key] = value;
        }
        else if (!SplitWords(line, 2, words))
            return false;
        else if (kind == "id")
            haveId = ParseDecimal(words[1], id) && id != 0;
        else if (kind == "limit")
        {
            if (!ParseDecimal(words[1], memberLimit) || memberLimit == 0 || memberLimit > kMaxLobbyMembers)
                return false;
        }
        else if (kind == "owner")
        {
            if (!ParseDecimal(words[1], ownerId))
                return false;
        }
        else if (kind == "created")
        {
            if (!ParseDecimal(words[1], createdMs))
                return false;
        }
        else
            return false;
    }
    // haveId reflects the last id line read, and a limit line must have appeared, since
    // memberLimit is otherwise still 0; owner and created may be absent and then stay 0.
    return haveId && memberLimit != 0 && members.size() <= memberLimit;
}

LobbyRecord::Member* LobbyRecord::FindMember(uint64_t memberId)
{
    for (Member& member : members)
    {
        if (member.entry.id == memberId)
            return &member;
    }
    return nullptr;
}

void LobbyRecord::RemoveMember(uint64_t memberId)
{
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const Member& member) { return member.entry.id == memberId; }),
                  members.end());
    if (ownerId == memberId)
        ownerId = members.empty() ? 0 : members.front().entry.id;
}

LobbyState LobbyRecord::ToState() const
{
    LobbyState state;
    state.lobbyId = id;
    state.ownerId = ownerId;
    state.memberLimit = memberLimit;
    for (const Member& member : members)
        state.members.push_back(member.entry);
    state.data = data;
    return state;
}

} // namespace Platform
