/*
 * Gives NewHostMessage its type key; the body layout is MemberIdMessage's.
 */
#include "game/network/messages/NewHostMessage.h"

uint64_t NewHostMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}
