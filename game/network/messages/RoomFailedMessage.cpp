/*
 * Type key from the address of this class's own static; the body is empty.
 */
#include "game/network/messages/RoomFailedMessage.h"

uint64_t RoomFailedMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void RoomFailedMessage::Write(BitStream&) const {}
