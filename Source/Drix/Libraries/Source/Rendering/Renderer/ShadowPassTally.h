#pragma once
// What the shadow map passes did since the tally was last taken: how often
// the map was drawn and why, and how many of the offered casters it drew.
// Read by the developers' frame-rate line to see whether caster culling and
// skipping an unchanged map pay off.

#include <cstdint>

struct ShadowPassTally
{
    uint32_t passes = 0;
    // Passes that drew the map; the rest found it already holding the picture.
    uint32_t drawn = 0;
    // Why it was drawn: the light or shadow camera moved; a drawn caster
    // moved, changed or came or went; casters that had moved held still
    // long enough to join the static casters' map; the map's contents were
    // not known.
    uint32_t lightMoved = 0;
    uint32_t castersChanged = 0;
    uint32_t castersSettled = 0;
    uint32_t contentsUnknown = 0;
    // Drawn passes that drew the static casters' map again too; the others
    // copied it and drew only the dynamic casters over the copy.
    uint32_t staticDrawn = 0;
    // Summed over the drawn passes: the opaque batches offered, those drawn
    // into either map, those drawn into the static map, and those drawn
    // over its copy.
    uint64_t castersOffered = 0;
    uint64_t castersDrawn = 0;
    uint64_t staticCastersDrawn = 0;
    uint64_t dynamicCastersDrawn = 0;
    // Passes whose culling was off: a visible surface of unknown size or
    // camera, or a shadow camera that is not orthographic.
    uint32_t cullingOff = 0;
};
