/*
 * Type key from the address of this class's own static; the body is empty.
 */
#include "game/network/messages/RoomReopenedMessage.h"

uint64_t RoomReopenedMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void RoomReopenedMessage::Write(BitStream&) const {}
