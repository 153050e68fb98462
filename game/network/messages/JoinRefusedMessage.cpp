/*
 * Type key from the address of this class's own static; the body is empty.
 */
#include "game/network/messages/JoinRefusedMessage.h"

uint64_t JoinRefusedMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void JoinRefusedMessage::Write(BitStream&) const {}
