#pragma once

#include "Core/Vector.h"

// Deals the integers first..last in random order (from the runtime generator
// behind RandomInt), none twice until all have been dealt, then refills. Two
// rounds may deal the same value back to back (the last of one and the first
// of the next). The range must have first <= last; a reversed range is
// rejected: the bag stays empty and invalid, and Next gives first.
class ShuffleBag
{
public:
    // When seedFromClock is true, seeds the runtime generator with the
    // calendar time in seconds first.
    ShuffleBag(int first, int last, bool seedFromClock);

    bool IsValid() const { return m_first <= m_last; }

    // The next value of the round; refills first when the round is over.
    int Next();

    // Whether v is still to be dealt in this round.
    bool Contains(int v) const;

    // Starts a new round: the bag holds every value of the range once, in
    // random order, also when values of the last round were still to be dealt.
    void Refill();

private:
    int m_first;
    int m_last;
    Vector<int> m_remaining;
};
