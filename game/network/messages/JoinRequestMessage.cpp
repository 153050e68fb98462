/*
 * Gives JoinRequestMessage its type key; the body layout is MemberIntroMessage's.
 */
#include "game/network/messages/JoinRequestMessage.h"

uint64_t JoinRequestMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}
