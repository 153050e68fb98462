/*
 * Turns the audio recipe into object records and three sound banks. Compile walks the three sound
 * lists, using the parallel tables below to pick each list's keys. It expands "<faction>" names
 * through Expand, renders each synth with Render (which draws on Oscillator and NoiseSource) into
 * float samples, and packs them with WavBytes as WAV files for Platform::WriteSoundBank. A sound's
 * bank index is its position in its own list's bank; that index goes into the music record, or
 * into the separate wave record that a 1D or 3D sound names. SoundNames runs the same name
 * expansion without rendering.
 */
#include "AudioContent.h"

#include "JsonSource.h"

#include "platform/sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using nlohmann::json;

namespace
{

// Both the rendering and the WAV header use this rate; a note of 0.2 seconds is 4410 samples.
constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;
const char* const kScope = "AudioProperties";

// A mono 16-bit PCM WAV file of the samples.
std::vector<uint8_t> WavBytes(const std::vector<float>& samples)
{
    std::vector<uint8_t> out;
    // The header is 44 bytes, followed by two bytes per sample.
    out.reserve(44 + samples.size() * 2);
    // Writes v as four little-endian bytes, lowest first.
    auto u32 = [&out](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&out](uint16_t v)
    {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Copies exactly four characters of the tag, with no terminator.
    auto tag = [&out](const char* t)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // sample data.
    u32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kSampleRate);
    // The byte rate is 22050 samples a second times 2 bytes, which is 44100. Next come 2 bytes per
    // frame and 16 bits per sample.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataSize);
    for (float s : samples)
    {
        // Values beyond full scale are clipped. 0.5 becomes lround(16383.5) = 16384 and -1 becomes
        // -32767, stored as two's-complement bits.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

double Oscillator(const std::string& wave, double phase)
{
    // The fractional part of the phase, in [0, 1) even for a negative phase, so each wave repeats
    // once per unit of phase.
    const double cycle = phase - std::floor(phase);
    if (wave == "square")
        return cycle < 0.5 ? 0.6 : -0.6;
    if (wave == "triangle")
        return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    if (wave == "saw")
        return 0.7 * (2.0 * cycle - 1.0);
    // Any other name, "noise" included, gives a sine; for "noise", Render's default mix replaces
    // it entirely.
    return std::sin(2.0 * kPi * cycle);
}

struct NoiseSource
{
    uint32_t state = 22222;
    double smoothed = 0.0;
    // Softened white noise in [-1, 1].
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of state, divided by 2^23, span [0, 2), so white lies in [-1, 1).
        const double white = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
        // A one-pole low-pass: each call moves a quarter of the way toward the new white value,
        // and the result is then doubled.
        smoothed += 0.25 * (white - smoothed);
        return smoothed * 2.0;
    }
};

// Renders a synth recipe at a pitch factor; faults go to `fault`.
bool Render(const json& synth, double pitch, std::vector<float>& out, std::string& fault)
{
    // A missing, empty or non-array "notes" fails before any other key is read.
    if (!synth.is_object() || !synth.contains("notes") || !synth["notes"].is_array() ||
        synth["notes"].empty())
    {
        fault = "a synth needs a non-empty \"notes\" array";
        return false;
    }
    const std::string wave = synth.value("wave", std::string("sine"));
    const double note = synth.value("note", 0.2);
    const double attack = std::max(0.001, synth.value("attack", 0.005));
    const double release = std::max(0.001, synth.value("release", 0.05));
    const double glide = synth.value("glide", 1.0);
    // Noise defaults to a full mix for the "noise" wave and to none otherwise, clamped to [0, 1].
    const double noise = std::clamp(synth.value("noise", wave == "noise" ? 1.0 : 0.0), 0.0, 1.0);
    const double tremolo = synth.value("tremolo", 0.0);
    const double gain = std::clamp(synth.value("gain", 0.7), 0.0, 1.0);
    // Without a chord each note sounds one voice at ratio 1; [1, 1.5] adds a voice at 1.5 times
    // the note's frequency.
    std::vector<double> chord = {1.0};
    if (synth.contains("chord") && synth["chord"].is_array())
        chord = synth["chord"].get<std::vector<double>>();
    if (note <= 0.0 || note > 30.0 || synth["notes"].size() > 512)
    {
        fault = "a note lasts more than 0 and at most 30 seconds, and a synth has at most 512 notes";
        return false;
    }
    NoiseSource noiseSource;
    // Truncated. Every note, rests included, is this many samples long, so the sound lasts notes ×
    // perNote samples.
    const size_t perNote = static_cast<size_t>(note * kSampleRate);
    // One phase per chord voice, carried from note to note, so a change of pitch does not restart
    // the wave.
    std::vector<double> phases(chord.size(), 0.0);
    out.clear();
    for (const json& value : synth["notes"])
    {
        if (!value.is_number())
        {
            fault = "every note is a frequency in Hz (0 for a rest)";
            return false;
        }
        // The faction's pitch scales each note. 0 stays a rest, and a negative value also falls to
        // the rest branch below.
        const double frequency = value.get<double>() * pitch;
        for (size_t i = 0; i < perNote; ++i)
        {
            const double t = static_cast<double>(i) / kSampleRate;
            const double progress = static_cast<double>(i) / static_cast<double>(perNote);
            double sample = 0.0;
            if (frequency > 0.0)
            {
                // Glide moves the frequency linearly across the note toward glide times its value,
                // so 440 Hz with glide 0.5 falls toward 220 Hz.
                const double f = frequency * (1.0 + (glide - 1.0) * progress);
                for (size_t v = 0; v < chord.size(); ++v)
                {
                    phases[v] += f * chord[v] / kSampleRate;
                    // Each voice is divided by the voice count, so a chord is no louder than a
                    // single voice.
                    sample += Oscillator(wave, phases[v]) / static_cast<double>(chord.size());
                }
                sample = (1.0 - noise) * sample + noise * noiseSource.Next();
            }
            else if (noise > 0.0 && wave == "noise")
                sample = noiseSource.Next();
            // Ramps up over attack and down over release. With attack 0.005 the envelope is 0.5 at
            // t = 0.0025, and with release 0.05 it is 0.5 at 0.025 s before the note ends.
            const double envelope = std::min({1.0, t / attack, (note - t) / release});
            // Tremolo swings the level between 0.4 and 1.0 at the given rate; 0 leaves it at 1.
            const double wobble = tremolo > 0.0 ? 0.7 + 0.3 * std::sin(2.0 * kPi * tremolo * t) : 1.0;
            out.push_back(static_cast<float>(sample * std::max(0.0, envelope) * wobble));
        }
    }
    if (synth.value("loop", false))
    {
        // The tail is blended into the head, so the last sample runs on into
        // the first without a seam.
        const size_t fade = std::min(out.size() / 4, static_cast<size_t>(kSampleRate / 4));
        const size_t keep = out.size() - fade;
        for (size_t i = 0; i < fade; ++i)
        {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            // At i = 0 the weight is 0, so out[0] becomes out[keep], the sample that followed
            // out[keep - 1]. The weight then rises toward the original head by the end of the
            // fade.
            out[i] = out[i] * w + out[keep + i] * (1.0f - w);
        }
        out.resize(keep);
    }
    float peak = 0.0f;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    // Scales the loudest sample to gain: a peak of 0.35 with gain 0.7 doubles every sample. An
    // all-zero sound stays zero.
    if (peak > 0.0f)
        for (float& s : out)
            s = static_cast<float>(s / peak * gain);
    return true;
}

// One sound that a recipe entry yields: its expanded name and its faction's pitch factor.
struct Expanded
{
    std::string name;
    double pitch = 1.0;
};

// The names of a recipe entry: one per faction when it holds "<faction>".
std::vector<Expanded> Expand(const std::string& name, const json& recipe)
{
    static const std::string kFaction = "<faction>";
    // Only the first "<faction>" is replaced.
    const size_t at = name.find(kFaction);
    if (at == std::string::npos)
        return {{name, 1.0}};
    std::vector<Expanded> names;
    // With no factions listed, a name holding "<faction>" yields no sounds at all.
    const json factions = recipe.value("factions", json::array());
    const json pitches = recipe.value("faction_pitch", json::array());
    for (size_t i = 0; i < factions.size(); ++i)
    {
        if (!factions[i].is_string())
            continue;
        std::string expanded = name;
        expanded.replace(at, kFaction.size(), factions[i].get<std::string>());
        // Pitches match factions by position, and a skipped non-string faction still uses up its
        // index. A missing or non-number pitch gives 1.0.
        const double pitch = i < pitches.size() && pitches[i].is_number() ? pitches[i].get<double>() : 1.0;
        names.push_back({expanded, pitch});
    }
    return names;
}

// These four tables run in parallel by list index: 0 for sounds_1d, 1 for sounds_3d and 2 for
// music, which Compile treats differently.
const char* const kLists[3] = {"sounds_1d", "sounds_3d", "music"};
const char* const kRecordTypes[3] = {"sound_1d", "sound_3d", "music"};
const char* const kContainerKeys[3] = {"sound_1d_container", "sound_3d_container", "music_container"};
const char* const kBankKeys[3] = {"wave_1d_bank_file_name", "wave_3d_bank_file_name", "music_bank_file_name"};

} // namespace

std::vector<std::string> AudioContent::SoundNames(const std::string& text)
{
    std::vector<std::string> names;
    // Parsed without exceptions: malformed text gives a discarded value, which is not an object,
    // so the result is empty.
    const json recipe = json::parse(text, nullptr, false);
    if (!recipe.is_object())
        return names;
    // Unlike Compile, it neither requires a "synth" nor renders, so it can list names whose sounds
    // fail to compile.
    for (const char* list : kLists)
        for (const json& entry : recipe.value(list, json::array()))
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                for (const Expanded& e : Expand(entry["name"].get<std::string>(), recipe))
                    names.push_back(e.name);
    return names;
}

bool AudioContent::Compile(const std::string& file, const std::string& text, ObjectCompiler& objects,
                           std::vector<Bank>& banks, SourceErrors& errors)
{
    // Success is judged only by the errors this call adds, not by errors already in the list.
    const size_t errorsBefore = errors.size();
    json recipe;
    if (!JsonSource::Parse(file, text, recipe, errors))
        return false;
    if (!recipe.is_object() || !recipe.contains("properties") || !recipe["properties"].is_object())
    {
        errors.push_back({file, 1, "the audio recipe needs a \"properties\" object"});
        return false;
    }
    // A copy, so the container lists added below leave recipe unchanged.
    json properties = recipe["properties"];
    json sourceObjects = json::array();
    // A missing bank key returns false part-way through, with the earlier banks already filled.
    banks.assign(3, Bank());
    for (int list = 0; list < 3; ++list)
    {
        if (!properties.contains(kBankKeys[list]) || !properties[kBankKeys[list]].is_string())
        {
            errors.push_back(
                {file, JsonSource::LineOf(recipe, "properties"),
                 std::string("\"properties\" needs the bank file name \"") + kBankKeys[list] + "\""});
            return false;
        }
        banks[list].fileName = properties[kBankKeys[list]].get<std::string>();
        std::vector<Platform::SoundBankFile> files;
        json container = json::array();
        for (const json& entry : recipe.value(kLists[list], json::array()))
        {
            const size_t line = JsonSource::LineOf(entry);
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                !entry.contains("synth"))
            {
                // The entry is skipped but the rest still compile, so one run reports every faulty
                // sound.
                errors.push_back({file, line, "every sound needs a \"name\" text and a \"synth\""});
                continue;
            }
            for (const Expanded& e : Expand(entry["name"].get<std::string>(), recipe))
            {
                std::vector<float> samples;
                std::string fault;
                if (!Render(entry["synth"], e.pitch, samples, fault))
                {
                    errors.push_back({file, line, e.name + ": " + fault});
                    continue;
                }
                // Taken before the push, so the index counts only sounds that rendered.
                const int bankIndex = static_cast<int>(files.size());
                files.push_back({e.name, WavBytes(samples)});

                json record = {{"name", e.name}};
                // Every other key of the entry, such as volume or range, is copied into the record
                // as it stands.
                for (auto it = entry.begin(); it != entry.end(); ++it)
                    if (it.key() != "name" && it.key() != "synth" && !JsonSource::IsBookkeepingKey(it.key()))
                        record[it.key()] = it.value();
                // Music records point straight into the bank; 1D and 3D sounds point to a wave
                // object that holds the bank index.
                if (list == 2)
                    record["bank_index"] = bankIndex;
                else
                {
                    // One wave per sound, at the sound's own index in its bank.
                    const std::string waveName = e.name + "#wave";
                    sourceObjects.push_back({{"type", "wave"},
                                             {"name", waveName},
                                             {"scope", kScope},
                                             {"properties", {{"name", e.name}, {"bank_index", bankIndex}}}});
                    record["waves"] = json::array({waveName});
                }
                sourceObjects.push_back({{"type", kRecordTypes[list]},
                                         {"name", e.name},
                                         {"scope", kScope},
                                         {"properties", record}});
                container.push_back(e.name);
            }
        }
        properties[kContainerKeys[list]] = container;
        banks[list].bytes = Platform::WriteSoundBank(files);
        // An empty result from WriteSoundBank is reported as the sounds not fitting the bank.
        if (banks[list].bytes.empty())
            errors.push_back({file, 1, "the sounds do not fit the bank " + banks[list].fileName});
    }
    // Added last, so its properties hold all three container lists.
    sourceObjects.push_back(
        {{"type", "audio"}, {"name", "AudioProperties"}, {"scope", kScope}, {"properties", properties}});
    // All the records reach the object compiler as one parsed source under "objects", reported
    // against the recipe file.
    objects.AddParsedSource(file, json{{"objects", sourceObjects}}, errors);
    return errors.size() == errorsBefore;
}
