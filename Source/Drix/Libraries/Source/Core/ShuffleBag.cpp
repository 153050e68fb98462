#include "Core/ShuffleBag.h"

#include "Core/Random.h"
#include "platform/os/CrtRandom.h"

#include <ctime>

ShuffleBag::ShuffleBag(int first, int last, bool seedFromClock) : m_first(first), m_last(last)
{
    if (seedFromClock)
        Platform::SeedRand(static_cast<uint32_t>(std::time(nullptr)));
    Refill();
}

int ShuffleBag::Next()
{
    if (!IsValid())
        return m_first;
    if (m_remaining.IsEmpty())
        Refill();
    const int value = m_remaining[0];
    m_remaining.EraseAt(0);
    return value;
}

bool ShuffleBag::Contains(int v) const
{
    return FindPointer(m_remaining.Begin(), m_remaining.End(), v) != m_remaining.End();
}

void ShuffleBag::Refill()
{
    // Rejection drawing: values are appended in the order first drawn. A
    // reversed range can never produce all its values, so it is refused.
    if (!IsValid())
        return;
    // A refill starts a new round: values still held from the last one would
    // leave the drawing waiting for values that can no longer be new.
    m_remaining.Clear();
    int count = m_last - m_first + 1;
    while (count > 0)
    {
        const int v = RandomInt(m_first, m_last);
        if (!Contains(v))
        {
            m_remaining.PushBack(v);
            --count;
        }
    }
}
