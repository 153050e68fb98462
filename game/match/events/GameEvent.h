#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/OwnerPtr.h"
#include "Reflection/ReadResult.h"
#include "Reflection/ReflectedObject.h"
#include "game/match/events/Action.h"

// GameEvent: one player command or one occurrence in a match: an event type id
// (GameEventType) fixed by the concrete class and the few values that say what
// happened or what is asked for. Events change nothing themselves; the action
// sequencers queue them and play the action each one creates.
//
// Reflection: the base's type (nameless, parent the root type) holds the key
// "event_type" (32-bit integer). The player commands with keys of their own,
// and CancelActionsEvent, have their own nameless type below it, holding their
// keys in archive order; every other event reports the base's type. Keys are
// registered once at start-up by RegisterEventProperties.
class GameEvent : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(GameEvent)

public:
    int32_t GetEventType() const { return m_eventType; }

    // Makes the action that presents this event through the installed action
    // factory; the caller owns it. Empty when there is nothing to present.
    OwnerPtr<Action> CreateAction() const;

    // Ok for an event built from values. For one built from an archive: the
    // archive's outcome (ReadProperties), or UnknownType when the archive's
    // "event_type" names another event type than the class's. An event whose
    // read failed must be dropped; its type id stays the class's.
    ReadResult GetReadResult() const { return m_readResult; }

    // Registers "event_type" in the base's type; once, at start-up.
    static void RegisterProperties();

protected:
    explicit GameEvent(int32_t eventType) : m_eventType(eventType) {}

    // Reads one property archive into this event (the reader constructors of
    // the player commands call it) and records the outcome.
    void ReadArchive(ByteReader& reader);

private:
    void SetEventTypeValue(int32_t type) { m_eventType = type; }

    int32_t m_eventType;
    ReadResult m_readResult = ReadResult::Ok;
};
