/*
 * Type key from the address of this class's own static; the body is empty.
 */
#include "game/network/messages/AckMessage.h"

uint64_t AckMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void AckMessage::Write(BitStream&) const {}
