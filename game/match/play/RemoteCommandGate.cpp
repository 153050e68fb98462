/*
 * Holds peers' commands until their player's turn is open on this machine, then hands them to the
 * wrapped sequencers in arrival order. AddEvent passes a command straight on only when none of
 * that player's commands is already held. Release, called each frame, drains what has become open.
 * PassOn records the round of each end of turn it passes, which closes that turn for IsTurnOpen.
 */
#include "game/match/play/RemoteCommandGate.h"

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"
#include "game/match/turns/MatchFacade.h"

RemoteCommandGate::RemoteCommandGate(const MatchFacade& match, PlayerSequencers& sequencers)
    : m_match(match), m_sequencers(sequencers)
{
    m_endedTurns.Resize(match.GetPlayerCount());
}

int32_t RemoteCommandGate::AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send)
{
    // Peers' commands are never sent on again.
    (void)send;
    if (!event)
        return 0;
    // Checking held commands first keeps a new command from overtaking older ones of the same
    // player.
    if (!IsHolding(playerIndex) && IsTurnOpen(playerIndex))
        return PassOn(playerIndex, event);
    Held held;
    held.playerIndex = playerIndex;
    held.event = event;
    m_held.PushBack(held);
    return 0;
}

bool RemoteCommandGate::IsCurrentPlayerIdle() const
{
    return m_sequencers.IsCurrentPlayerIdle();
}

void RemoteCommandGate::Release()
{
    uint32_t i = 0;
    while (i < m_held.Size())
    {
        const uint32_t playerIndex = m_held[i].playerIndex;
        if (!IsTurnOpen(playerIndex))
        {
            ++i;
            continue;
        }
        const SharedPtr<GameEvent> event = m_held[i].event;
        // Erasing leaves i in place, since the next held entry moves into slot i.
        m_held.EraseAt(i);
        PassOn(playerIndex, event);
    }
}

bool RemoteCommandGate::IsTurnOpen(uint32_t playerIndex) const
{
    if (m_match.GetCurrentPlayer() != playerIndex)
        return false;
    // The turn passes once its end has played; until then the same round
    // and player still name the turn that was ended.
    const EndedTurn* ended = playerIndex < m_endedTurns.Size() ? &m_endedTurns[playerIndex] : nullptr;
    // For example, if an end of turn was passed in round 3, the turn stays closed while the round
    // count reads 3 and opens again at 4.
    return ended == nullptr || !ended->ended || ended->round != m_match.GetRoundCount();
}

bool RemoteCommandGate::IsHolding(uint32_t playerIndex) const
{
    for (const Held& held : m_held)
        if (held.playerIndex == playerIndex)
            return true;
    return false;
}

int32_t RemoteCommandGate::PassOn(uint32_t playerIndex, const SharedPtr<GameEvent>& event)
{
    if (event->GetEventType() == kEventEndTurn && playerIndex < m_endedTurns.Size())
    {
        m_endedTurns[playerIndex].ended = true;
        m_endedTurns[playerIndex].round = m_match.GetRoundCount();
    }
    return m_sequencers.AddEvent(playerIndex, event, false);
}
