/*
 * Steps through k-subsets of n items and through ways of sharing a total among capped sources.
 * Each has a First call that sets up the vector and a Next call that changes it in place until it
 * returns false. Each Next call raises the lowest position that can still move and resets
 * everything in front of it to its smallest arrangement.
 */
#include "game/ai/AiEnumerators.h"

#include <algorithm>

namespace
{

// Refills out[0..i-1] front-first with `amount`, each at least `minimum`.
void Refill(const Vector<int32_t>& caps, Vector<int32_t>& out, size_t i, int32_t amount, int32_t minimum)
{
    // The front i places keep `minimum` each, and the rest of `amount` goes front-first up to each
    // cap. The a - 1 units came out of these same places, so their caps can hold them.
    int32_t extra = amount - minimum * static_cast<int32_t>(i);
    for (size_t j = 0; j < i; ++j)
    {
        const int32_t add = std::min(caps[j] - minimum, extra);
        out[j] = minimum + add;
        extra -= add;
    }
}

bool NextOf(const Vector<int32_t>& caps, Vector<int32_t>& out, int32_t minimum)
{
    const size_t k = out.Size();
    if (k < 2)
    {
        return false;
    }
    // a sums out[0..i-1]. Example with caps {2, 2} and minimum 0: {2, 1} becomes {1, 2}, because
    // out[1] gains one and the front refills with 1. After that nothing can move and false ends
    // the walk.
    int32_t a = out[0];
    for (size_t i = 1; i < k; ++i)
    {
        // Taking one unit from the front part must leave every source its minimum.
        if (out[i] < caps[i] && a > minimum * static_cast<int32_t>(i))
        {
            ++out[i];
            Refill(caps, out, i, a - 1, minimum);
            return true;
        }
        a += out[i];
    }
    return false;
}

} // namespace

bool FirstCombination(Vector<int32_t>& r, int32_t n)
{
    const auto k = static_cast<int32_t>(r.Size());
    if (n < k)
    {
        return false;
    }
    for (int32_t i = 0; i < k; ++i)
    {
        r[static_cast<size_t>(i)] = i;
    }
    return true;
}

bool NextCombination(Vector<int32_t>& r, int32_t n)
{
    const size_t k = r.Size();
    if (k == 0)
    {
        return false;
    }
    size_t i = 0;
    // Finds the lowest index that can rise without meeting the next one. With n = 4 the order runs
    // {0, 1} -> {0, 2} -> {1, 2} -> {0, 3}.
    while (i + 1 < k && r[i] + 1 >= r[i + 1])
    {
        ++i;
    }
    if (r[i] >= n - 1)
    {
        return false;
    }
    ++r[i];
    for (size_t j = 0; j < i; ++j)
    {
        r[j] = static_cast<int32_t>(j);
    }
    return true;
}

bool FirstDistribution(const Vector<int32_t>& caps, Vector<int32_t>& out, int32_t total)
{
    out.Clear();
    out.Resize(caps.Size());
    int32_t left = total;
    for (size_t i = 0; i < caps.Size(); ++i)
    {
        out[i] = std::min(caps[i], left);
        left -= out[i];
    }
    // Any part of the total the caps could not take shows as left > 0.
    return left == 0;
}

bool NextDistribution(const Vector<int32_t>& caps, Vector<int32_t>& out)
{
    return NextOf(caps, out, 0);
}

bool FirstPositiveDistribution(const Vector<int32_t>& caps, Vector<int32_t>& out, int32_t total)
{
    const auto k = static_cast<int32_t>(caps.Size());
    out.Clear();
    out.Resize(caps.Size());
    if (total < k)
    {
        return false;
    }
    int32_t extraUsed = 0;
    int32_t sum = 0;
    for (size_t i = 0; i < caps.Size(); ++i)
    {
        // Each source keeps 1 and the spare total - k goes front-first: caps {3, 3, 3} with total
        // 5 give {3, 1, 1}.
        out[i] = std::min(caps[i], total - k + 1 - extraUsed);
        extraUsed += out[i] - 1;
        sum += out[i];
    }
    return sum == total;
}

bool NextPositiveDistribution(const Vector<int32_t>& caps, Vector<int32_t>& out)
{
    return NextOf(caps, out, 1);
}
