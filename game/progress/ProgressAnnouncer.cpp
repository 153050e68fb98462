/*
 * Without a language table, the key itself, widened, becomes the text.
 */
#include "game/progress/ProgressAnnouncer.h"

WString NullProgressAnnouncer::LookupText(const String& key)
{
    return WidenString(key);
}
