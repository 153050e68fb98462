/*
 * Gives MemberJoinedMessage its type key; the body layout is MemberIntroMessage's.
 */
#include "game/network/messages/MemberJoinedMessage.h"

uint64_t MemberJoinedMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}
