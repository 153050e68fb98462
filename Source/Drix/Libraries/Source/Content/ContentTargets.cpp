/*
 * Keeps one process-wide copy of the targets; setting replaces every pointer at once.
 */
#include "Content/ContentTargets.h"

namespace
{
ContentTargets g_targets;
} // namespace

void SetContentTargets(const ContentTargets& targets)
{
    g_targets = targets;
}

const ContentTargets& GetContentTargets()
{
    return g_targets;
}
