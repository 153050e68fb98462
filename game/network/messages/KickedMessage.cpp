/*
 * Type key from the address of this class's own static; the body is empty.
 */
#include "game/network/messages/KickedMessage.h"

uint64_t KickedMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void KickedMessage::Write(BitStream&) const {}
