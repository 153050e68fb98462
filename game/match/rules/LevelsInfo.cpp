#include "game/match/rules/LevelsInfo.h"

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(LevelsInfo, SerialisableObject, "levels_info")

const LevelsInfo* LevelsInfo::s_loaded = nullptr;

// A map listed twice keeps the later index; empty entries are skipped (loading
// the tables rejects them).
void LevelsInfo::OnLoaded(SerialisableScope*)
{
    for (size_t i = 0; i < m_levels.Size(); ++i)
    {
        if (m_levels[i] != nullptr)
            m_levels[i]->SetIndex(static_cast<int32_t>(i));
    }
}

void RegisterLevelsInfo()
{
    RegisterClassCreator<LevelsInfo>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    LevelsInfo::StaticType()->AddProperty(
        MakeObjectArrayProperty<&LevelsInfo::m_levels>(MakeStringId("levels").GetValue()));
}
