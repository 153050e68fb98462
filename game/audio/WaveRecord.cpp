/*
 * Sets up the "wave" record type: its class creator, and the reflected name, volume and bank-index
 * keys that fill the record when it loads.
 */
#include "game/audio/WaveRecord.h"

#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(WaveRecord, SerialisableObject, "wave")

void WaveRecord::AfterLoad()
{
    // The id is derived only after load, so it matches the name that was loaded.
    m_nameId = MakeStringId(m_name);
    m_unresolved = false;
}

void RegisterWaveRecord()
{
    RegisterClassCreator<WaveRecord>();
    // The keys are added to the shared type once, however often registration runs.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;
    TypeDescriptor* type = WaveRecord::StaticType();
    type->AddProperty(MakeFieldProperty<&WaveRecord::m_name>(MakeStringId("name").GetValue()));
    type->AddProperty(MakeFieldProperty<&WaveRecord::m_volume>(MakeStringId("volume").GetValue()));
    type->AddProperty(MakeFieldProperty<&WaveRecord::m_bankIndex>(MakeStringId("bank_index").GetValue()));
}
