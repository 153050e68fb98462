#include "game/match/events/EventRegistration.h"

#include "game/match/events/GameEventTable.h"

void RegisterEventProperties()
{
    // A second registration would add every key twice.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;

    // The order between classes does not matter (a type's parent keys always
    // come first); the order of the keys within a class is the archive order.
    GameEvent::RegisterProperties();
    for (const GameEventRow* row = GameEventRowsBegin(); row != GameEventRowsEnd(); ++row)
        if (row->registerProperties != nullptr)
            row->registerProperties();
}
