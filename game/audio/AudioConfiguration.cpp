/*
 * Covers the start-up steps of the audio configuration and its name lookups. The record types are
 * registered, the content's AudioProperties object becomes current, and then the 2D and 3D records
 * are indexed in hash maps keyed by name id. A lookup that misses prints one line per name to
 * standard error. All maps live in one function-local static, and ClearSoundRecordMaps replaces it
 * as a whole.
 */
#include "game/audio/AudioConfiguration.h"

#include <cstdio>

#include "Core/HashMap.h"
#include "game/audio/AudioProperties.h"
#include "game/match/rules/ContentFetch.h"

namespace
{

struct RecordMaps
{
    HashMap<StringId, const Sound1DRecord*> sound1d;
    HashMap<StringId, const Sound3DRecord*> sound3d;
    // Names already reported missing, so each is reported once.
    HashMap<StringId, bool> reported;
};

// The static is made on first use, so a lookup made before BuildSoundRecordMaps finds nothing and
// returns null instead of failing.
RecordMaps& Maps()
{
    static RecordMaps s_maps;
    return s_maps;
}

void ReportMissing(StringId name, const char* kind)
{
    if (Maps().reported.Contains(name))
        return;
    Maps().reported.Insert(name, true);
    std::fprintf(stderr, "audio: the configuration has no %s record with name id %016llx; it stays silent\n",
                 kind, static_cast<unsigned long long>(name.GetValue()));
}

// Returns true at the first record, or the first wave of a record, that is still unresolved. Null
// records and null waves are skipped.
template <class Record> bool AnyUnresolved(const Vector<Record*>& records)
{
    for (size_t i = 0; i < records.Size(); ++i)
    {
        const Record* record = records[i];
        if (record == nullptr)
            continue;
        if (record->IsUnresolved())
            return true;
        // Waves are only examined for record types that have GetWaves, which is checked at compile
        // time. For other record types this block is not compiled.
        if constexpr (requires { record->GetWaves(); })
        {
            for (size_t w = 0; w < record->GetWaves().Size(); ++w)
                if (record->GetWaves()[w] != nullptr && record->GetWaves()[w]->IsUnresolved())
                    return true;
        }
    }
    return false;
}

} // namespace

void RegisterAudioTypes()
{
    RegisterWaveRecord();
    RegisterSound1DRecord();
    RegisterSound3DRecord();
    RegisterMusicRecord();
    RegisterAudioProperties();
}

void LoadAudioProperties(const ResourceGroup* group)
{
    const AudioProperties* properties =
        ReflectedCast<AudioProperties>(FetchContentObject(group, "AudioProperties", "AudioProperties"));
    if (properties == nullptr)
    {
        // Only the first missing object is reported, but the current configuration is still set to
        // null on every call.
        static bool s_reported = false;
        if (!s_reported)
            std::fprintf(stderr, "audio: the content has no \"AudioProperties\" object of type \"audio\"\n");
        s_reported = true;
    }
    AudioProperties::SetCurrent(properties);
}

bool AnyAudioRecordUnresolved()
{
    const AudioProperties* properties = AudioProperties::GetCurrent();
    if (properties == nullptr)
        return false;
    return AnyUnresolved(properties->GetSound1DRecords()) || AnyUnresolved(properties->GetSound3DRecords()) ||
           AnyUnresolved(properties->GetMusicRecords());
}

void BuildSoundRecordMaps()
{
    const AudioProperties* properties = AudioProperties::GetCurrent();
    if (properties == nullptr)
        return;
    for (size_t i = 0; i < properties->GetSound1DRecords().Size(); ++i)
    {
        const Sound1DRecord* record = properties->GetSound1DRecords()[i];
        if (record != nullptr)
            Maps().sound1d.Insert(record->GetNameId(), record);
    }
    for (size_t i = 0; i < properties->GetSound3DRecords().Size(); ++i)
    {
        const Sound3DRecord* record = properties->GetSound3DRecords()[i];
        if (record != nullptr)
            Maps().sound3d.Insert(record->GetNameId(), record);
    }
}

const Sound1DRecord* FindSoundContainer1D(StringId name)
{
    // Find gives a pointer to the stored record pointer, or null when the name is not in the map.
    const Sound1DRecord* const* found = Maps().sound1d.Find(name);
    if (found == nullptr)
        ReportMissing(name, "sound_1d");
    return found != nullptr ? *found : nullptr;
}

const Sound3DRecord* FindSoundContainer3D(StringId name)
{
    const Sound3DRecord* const* found = Maps().sound3d.Find(name);
    if (found == nullptr)
        ReportMissing(name, "sound_3d");
    return found != nullptr ? *found : nullptr;
}

void ClearSoundRecordMaps()
{
    // Assigning a new RecordMaps empties all three maps. A name that missed before is therefore
    // reported again after this.
    Maps() = RecordMaps();
}
