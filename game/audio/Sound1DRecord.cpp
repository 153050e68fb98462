/*
 * Finishes a loaded "sound_1d" record: it interns the name, registers a global channel limit when
 * one is set and picks the group kind from the name prefix. Registration binds five configuration
 * keys to the fields.
 */
#include "game/audio/Sound1DRecord.h"

#include <cstring>

#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ScalarProperty.h"
#include "game/audio/SoundChannelLimits.h"

DRIX_DEFINE_REFLECTED_TYPE(Sound1DRecord, SerialisableObject, "sound_1d")

void Sound1DRecord::AfterLoad()
{
    m_nameId = MakeStringId(m_name);
    // Zero or a negative value means no limit; for a name already registered, the first record's
    // limit stays.
    if (m_maxChannelsGlobally > 0)
        RegisterSoundChannelLimit(m_nameId, static_cast<uint32_t>(m_maxChannelsGlobally));
    // "menu..." sounds play under the menu group, "interface..." sounds under
    // the interface group; a name that is only the prefix stays a game-world
    // sound.
    const char* name = m_name.CStr();
    const size_t length = m_name.Size();
    // Tested first, so any name over four characters that begins with "menu" is a menu sound.
    if (length > 4 && std::strncmp(name, "menu", 4) == 0)
        m_kind = kMenu;
    else if (length > 9 && std::strncmp(name, "interface", 9) == 0)
        m_kind = kInterface;
    m_unresolved = false;
}

void RegisterSound1DRecord()
{
    RegisterClassCreator<Sound1DRecord>();
    // The creator is registered on every call, the properties only once.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;
    TypeDescriptor* type = Sound1DRecord::StaticType();
    type->AddProperty(MakeFieldProperty<&Sound1DRecord::m_name>(MakeStringId("name").GetValue()));
    type->AddProperty(MakeFieldProperty<&Sound1DRecord::m_volume>(MakeStringId("volume").GetValue()));
    type->AddProperty(MakeFieldProperty<&Sound1DRecord::m_streaming>(MakeStringId("streaming").GetValue()));
    type->AddProperty(MakeFieldProperty<&Sound1DRecord::m_maxChannelsGlobally>(
        MakeStringId("max_num_channels_globally").GetValue()));
    type->AddProperty(MakeObjectArrayProperty<&Sound1DRecord::m_waves>(MakeStringId("waves").GetValue()));
}
