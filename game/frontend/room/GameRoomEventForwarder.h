/*
 * Adapts the room session's listener interface to the page's handlers. Each override passes its
 * event straight on, turning the reader and accepted-flag pointers into references, so the page
 * reads the data and writes its verdict in place. The handshake event reaches the page as
 * OnCharacterAccepted and the header data as OnRoomSettingsReceived.
 */
#pragma once

#include "game/frontend/GameRoomScreen.h"
#include "game/match/play/RoomEventListener.h"

// Hears the eight room events the page follows and hands them to it.
class GameRoomEventForwarder final : public RoomEventListener
{
public:
    explicit GameRoomEventForwarder(GameRoomScreen& page) : m_page(page) {}

    void OnSessionError(uint32_t code) override { m_page.OnRoomError(code); }
    void OnRoomReady(uint64_t localId) override { m_page.OnRoomReady(localId); }
    void OnMemberJoined(uint64_t memberId, const WString& name, ByteReader* data, bool* accepted) override
    {
        m_page.OnMemberJoined(memberId, name, *data, *accepted);
    }
    void OnMemberDataBytes(uint64_t memberId, ByteReader* data, bool* accepted) override
    {
        m_page.OnMemberData(memberId, *data, *accepted);
    }
    void OnRoomHeaderData(ByteReader* settings) override { m_page.OnRoomSettingsReceived(*settings); }
    void OnStartMessage(ByteReader* startData) override { m_page.OnStartMessage(*startData); }
    void OnMemberLeft(uint64_t memberId) override { m_page.OnMemberLeft(memberId); }
    void OnHandshakeDone() override { m_page.OnCharacterAccepted(); }

private:
    GameRoomScreen& m_page;
};
