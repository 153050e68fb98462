/*
 * Turns each SoundResult into a short English text for logs and messages.
 */
#include "platform/sound/SoundTypes.h"

namespace Platform
{

const char* SoundResultName(SoundResult result)
{
    switch (result)
    {
    case SoundResult::Ok:
        return "ok";
    case SoundResult::Disabled:
        return "sound output disabled";
    case SoundResult::InvalidHandle:
        return "invalid handle";
    case SoundResult::ChannelStolen:
        return "channel stolen";
    case SoundResult::NotReady:
        return "not ready";
    case SoundResult::NoVoice:
        return "no free voice";
    case SoundResult::BadIndex:
        return "index out of range";
    case SoundResult::BadArgument:
        return "bad argument";
    case SoundResult::FileError:
        return "file cannot be read";
    case SoundResult::FormatError:
        return "bad sound data";
    }
    // Reached only for a value outside the listed enumerators, such as an integer cast to
    // SoundResult.
    return "unknown";
}

} // namespace Platform
