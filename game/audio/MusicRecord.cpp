/*
 * Classifies each loaded "music" record by its name. Names starting "ambi" must follow the
 * ambience pattern and get a theme and a day or night kind; "menu" names are menu music, and all
 * other names are game music. Registration binds three configuration keys to the fields.
 */
#include "game/audio/MusicRecord.h"

#include <cstdio>
#include <cstring>

#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(MusicRecord, SerialisableObject, "music")

namespace
{

// The characters [first, first + count) of the name, fewer where it ends.
bool WordIs(const String& name, size_t first, size_t count, const char* word)
{
    // With count 3 and the rest "day.wav", it compares "day" and matches; "night.wav" gives "nig",
    // and a rest shorter than the word never matches.
    if (first >= name.Size())
        return word[0] == '\0';
    const size_t available = name.Size() - first < count ? name.Size() - first : count;
    return std::strlen(word) == available && std::strncmp(name.CStr() + first, word, available) == 0;
}

} // namespace

void MusicRecord::AfterLoad()
{
    m_nameId = MakeStringId(m_name);
    const char* name = m_name.CStr();
    // Names of three characters or fewer keep the default game-music kind.
    if (m_name.Size() > 3)
    {
        if (std::strncmp(name, "ambi", 4) != 0)
            m_kind = std::strncmp(name, "menu", 4) == 0 ? kMenuMusic : kGameMusic;
        else
        {
            // "ambience_<theme>_<time>.wav": the time word follows the theme.
            int32_t theme = -1;
            size_t timeAt = 0;
            if (std::strncmp(name, "ambience_gras", 13) == 0)
            {
                theme = kGrass;
                // The length of "ambience_grass_", so the time word is read just past the second
                // underscore.
                timeAt = 15;
            }
            else if (std::strncmp(name, "ambience_rock", 13) == 0)
            {
                theme = kRock;
                timeAt = 14;
            }
            else if (std::strncmp(name, "ambience_snow", 13) == 0)
            {
                theme = kSnow;
                timeAt = 14;
            }
            if (theme >= 0)
            {
                m_theme = theme;
                // Any time word but "day", a missing one included, makes a night ambience.
                m_kind = WordIs(m_name, timeAt, 3, "day") ? kDayAmbience : kNightAmbience;
            }
            else
                std::fprintf(
                    stderr,
                    "audio: music \"%s\" is no ambience: an ambience is named 'ambience_X_Y.wav' with X "
                    "grass, rock or snow and Y day or night\n",
                    name);
        }
    }
    m_unresolved = false;
}

void RegisterMusicRecord()
{
    RegisterClassCreator<MusicRecord>();
    // The class creator is registered on every call, the field keys only on the first.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;
    TypeDescriptor* type = MusicRecord::StaticType();
    type->AddProperty(MakeFieldProperty<&MusicRecord::m_name>(MakeStringId("name").GetValue()));
    type->AddProperty(MakeFieldProperty<&MusicRecord::m_volume>(MakeStringId("volume").GetValue()));
    type->AddProperty(MakeFieldProperty<&MusicRecord::m_bankIndex>(MakeStringId("bank_index").GetValue()));
}
