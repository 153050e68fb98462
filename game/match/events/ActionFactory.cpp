/*
 * Keeps the installed action factory in a file-local pointer that starts at, and falls back to, a
 * null factory, so GetActionFactory always has one to return.
 */
#include "game/match/events/ActionFactory.h"

#include "game/match/events/NullActionFactory.h"

namespace
{
NullActionFactory g_nullFactory;
ActionFactory* g_factory = &g_nullFactory;
} // namespace

ActionFactory& GetActionFactory()
{
    return *g_factory;
}

ActionFactory* SetActionFactory(ActionFactory* factory)
{
    ActionFactory* previous = g_factory;
    g_factory = factory != nullptr ? factory : &g_nullFactory;
    return previous;
}
