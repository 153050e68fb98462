#include "game/audio/UiSounds.h"

#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Sound1D.h"
#include "game/audio/SoundPlayback.h"

namespace
{
const char* const kMenuSoundNames[kMenuSoundCount] = {"menu_back",
                                                      "menu_forward",
                                                      "menu_set_option",
                                                      "menu_move_cursor",
                                                      "menu_player_set_ready",
                                                      "menu_player_unset_ready",
                                                      "menu_error",
                                                      "menu_show_pause_menu",
                                                      "menu_hide_pause_menu",
                                                      "menu_cannot",
                                                      "menu_select"};
} // namespace

const char* GetMenuSoundName(uint32_t index)
{
    return index < kMenuSoundCount ? kMenuSoundNames[index] : nullptr;
}

uint32_t PlayMenuSound(uint32_t index)
{
    const char* name = GetMenuSoundName(index);
    if (name == nullptr)
        return 0;
    const Sound1DRecord* record = FindSoundContainer1D(MakeStringId(name));
    if (record == nullptr)
        return 0;
    // The group comes from the record's kind; the playing channel keeps the
    // object alive until it ends.
    const SharedPtr<SoundObject> sound(new Sound1D(record, false, kGroupGameWorld));
    return PlaySound1D(sound, false, 1.0f, 0.0f);
}
