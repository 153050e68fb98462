#pragma once

#include <cstdint>

#include "game/audio/MusicRecord.h"
#include "game/audio/SoundObject.h"

// MusicTrack: a sound object for one "music" record, streamed from the music
// bank with priority 0 (no effect takes its voice). Its group hangs under
// Ambience for ambience tracks, else under Music. The two music streams are
// used in turn: a play asks on the stream the selector names, and each track
// that starts moves the selector to the other stream, so an outgoing track
// keeps its stream while it fades out under the incoming one.
class MusicTrack : public SoundObject
{
public:
    explicit MusicTrack(const MusicRecord* record);

    const MusicRecord* GetRecord() const { return m_record; }

    void BeforePlay2D() override;
    void BeforeStart() override;

    // The music stream (bank 2 or 3) the next requested track uses; 2 at first.
    static int32_t GetStreamSelector();
    static void SetStreamSelector(int32_t bank);

private:
    const MusicRecord* m_record;
};
