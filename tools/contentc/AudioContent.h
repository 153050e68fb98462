#pragma once

#include "ObjectCompiler.h"
#include "SourceError.h"

#include <cstdint>
#include <string>
#include <vector>

// Compiles the audio recipe (audio/sounds.json) into the "AudioProperties"
// object with its "wave", "sound_1d", "sound_3d" and "music" records, and
// synthesises every sound it names into the three sound banks. The recipe:
//   {"properties": {<AudioProperties keys but the containers>},
//    "factions": ["kangaroo", ...], "faction_pitch": [1.0, ...],
//    "sounds_1d" / "sounds_3d" / "music": [
//       {"name": "...", <record keys: volume, range, ...>, "synth": {...}}]}
// A name holding "<faction>" gives one sound per faction, pitched by the
// faction's factor. A synth is a row of notes:
//   {"wave": "sine" | "square" | "triangle" | "saw" | "noise",
//    "notes": [Hz, ... (0 rests)], "note": seconds, "attack": s, "release": s,
//    "glide": end-to-start frequency ratio, "noise": 0..1 mixed in,
//    "tremolo": Hz, "chord": [ratios over each note], "gain": 0..1,
//    "loop": true for a sound that repeats without a seam}
class AudioContent
{
public:
    struct Bank
    {
        std::string fileName;
        std::vector<uint8_t> bytes;
    };

    // Adds the objects to `objects` and fills `banks` (2D, 3D, music) from
    // the recipe's text; false with errors on a fault.
    static bool Compile(const std::string& file, const std::string& text, ObjectCompiler& objects,
                        std::vector<Bank>& banks, SourceErrors& errors);

    // The sound names the recipe gives, after expanding "<faction>".
    static std::vector<std::string> SoundNames(const std::string& text);
};
