/*
 * Gives MemberLeftMessage its type key; the body layout is MemberIdMessage's.
 */
#include "game/network/messages/MemberLeftMessage.h"

uint64_t MemberLeftMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}
