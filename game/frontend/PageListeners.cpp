/*
 * Connects each held listener to its own signal in the order roll-over, roll-out, release, or
 * takes it off again. Handlers left null are skipped.
 */
#include "game/frontend/PageListeners.h"

void PageListeners::ConnectAll(ButtonSignals& signals)
{
    if (m_rolledOver)
        signals.rolledOver.Connect(m_rolledOver);
    if (m_rolledOut)
        signals.rolledOut.Connect(m_rolledOut);
    if (m_released)
        signals.released.Connect(m_released);
}

void PageListeners::Disconnect(ButtonSignals& signals)
{
    if (m_rolledOver)
        signals.rolledOver.Disconnect(m_rolledOver);
    if (m_rolledOut)
        signals.rolledOut.Disconnect(m_rolledOut);
    if (m_released)
        signals.released.Disconnect(m_released);
}
