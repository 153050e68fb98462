/*
 * Reads a tile record's unit fields by number and compares two records, either in full or leaving
 * out the per-turn fields. Equals calls EqualsIgnoringActivity and then checks only the six
 * per-turn fields, so a stable field added to the record needs to go into EqualsIgnoringActivity
 * alone.
 */
#include "game/ai/AiTileRecord.h"

uint8_t AiTileRecord::GetField(int32_t k) const
{
    // Each case returns the field that the matching enum number names, so the enum order and these
    // cases must change together. kUnitFieldCount, negative numbers and anything past it fall to
    // the default and return 0.
    switch (k)
    {
    case kActiveSoldiers:
        return activeSoldiers;
    case kHarvesterActive:
        return harvesterActive;
    case kBarrackActive:
        return barrackActive;
    case kCannonActive:
        return cannonActive;
    case kActiveShells:
        return activeShells;
    case kSoldiers:
        return soldiers;
    case kHarvester:
        return harvester;
    case kBarrack:
        return barrack;
    case kCannon:
        return cannon;
    case kShells:
        return shells;
    case kSoldiersBuiltThisTurn:
        return soldiersBuiltThisTurn;
    default:
        return 0;
    }
}

bool AiTileRecord::Equals(const AiTileRecord& other) const
{
    return EqualsIgnoringActivity(other) && activeSoldiers == other.activeSoldiers &&
           harvesterActive == other.harvesterActive && barrackActive == other.barrackActive &&
           cannonActive == other.cannonActive && activeShells == other.activeShells &&
           soldiersBuiltThisTurn == other.soldiersBuiltThisTurn;
}

bool AiTileRecord::EqualsIgnoringActivity(const AiTileRecord& other) const
{
    return layers == other.layers && owner == other.owner && soldiers == other.soldiers &&
           harvester == other.harvester && barrack == other.barrack && cannon == other.cannon &&
           shells == other.shells;
}
