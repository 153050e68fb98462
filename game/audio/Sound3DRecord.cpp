/*
 * Finishes a loaded "sound_3d" record by interning its name and registering its global channel
 * limit. Registration binds seven configuration keys to the record's fields.
 */
#include "game/audio/Sound3DRecord.h"

#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ScalarProperty.h"
#include "game/audio/SoundChannelLimits.h"

DRIX_DEFINE_REFLECTED_TYPE(Sound3DRecord, SerialisableObject, "sound_3d")

void Sound3DRecord::AfterLoad()
{
    m_nameId = MakeStringId(m_name);
    // A limit of zero or less is not registered, and an existing limit for the same name is kept.
    if (m_maxChannelsGlobally > 0)
        RegisterSoundChannelLimit(m_nameId, static_cast<uint32_t>(m_maxChannelsGlobally));
    m_unresolved = false;
}

void RegisterSound3DRecord()
{
    RegisterClassCreator<Sound3DRecord>();
    // Repeat calls register the creator again but add the properties only once, so no key is bound
    // twice.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;
    TypeDescriptor* type = Sound3DRecord::StaticType();
    type->AddProperty(MakeFieldProperty<&Sound3DRecord::m_name>(MakeStringId("name").GetValue()));
    type->AddProperty(MakeFieldProperty<&Sound3DRecord::m_volume>(MakeStringId("volume").GetValue()));
    type->AddProperty(MakeFieldProperty<&Sound3DRecord::m_range>(MakeStringId("range").GetValue()));
    type->AddProperty(MakeFieldProperty<&Sound3DRecord::m_threshold>(MakeStringId("threshold").GetValue()));
    type->AddProperty(MakeFieldProperty<&Sound3DRecord::m_streaming>(MakeStringId("streaming").GetValue()));
    type->AddProperty(MakeFieldProperty<&Sound3DRecord::m_maxChannelsGlobally>(
        MakeStringId("max_num_channels_globally").GetValue()));
    type->AddProperty(MakeObjectArrayProperty<&Sound3DRecord::m_waves>(MakeStringId("waves").GetValue()));
}
