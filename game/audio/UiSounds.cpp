/*
 * Plays the front end's one-shot sounds, each looked up by name. Menu sounds come from a fixed
 * table by index, ready sounds and purchase sounds from switches, and build sounds from a faction
 * prefix joined to a kind suffix. The 2D ones all go through PlayNamed1D, while build sounds take
 * a 3D record and a world position. Every path returns 0 when its record is not found, and the
 * play id otherwise.
 */
#include "game/audio/UiSounds.h"

#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Sound1D.h"
#include "game/audio/Sound3D.h"
#include "game/audio/SoundPlayback.h"

namespace
{
// Sized by kMenuSoundCount, so listing more names than the count fails to compile, and listing
// fewer would leave null entries that PlayMenuSound answers with 0.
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

// Indexed by faction 0 to 3 in GetBuildSoundName, so faction 1 gives "empire". This order is not
// the order of the character numbers in GetReadySoundName.
const char* const kFactionPrefixes[] = {"kangaroo", "empire", "pirates", "cartel"};

// One 2D play of a named record, once, at full volume; a missing record plays
// nothing. An explicit group overrides the record's kind.
uint32_t PlayNamed1D(const char* name, bool explicitGroup)
{
    // The record is found by the interned id of the name, not by comparing text.
    const Sound1DRecord* record = FindSoundContainer1D(MakeStringId(name));
    if (record == nullptr)
        return 0;
    // The playing channel keeps the object alive until it ends.
    const SharedPtr<SoundObject> sound(new Sound1D(record, explicitGroup, kGroupGameWorld));
    return PlaySound1D(sound, false, 1.0f, 0.0f);
}
} // namespace

uint32_t PlayNamedSound1D(const char* name)
{
    // PlayNamed1D does no null check of its own, so a null name is answered with 0 here.
    return name != nullptr ? PlayNamed1D(name, false) : 0;
}

const char* GetMenuSoundName(uint32_t index)
{
    // The index is unsigned, so a negative value converted to it is huge and fails this check.
    return index < kMenuSoundCount ? kMenuSoundNames[index] : nullptr;
}

uint32_t PlayMenuSound(uint32_t index)
{
    const char* name = GetMenuSoundName(index);
    return name != nullptr ? PlayNamed1D(name, false) : 0;
}

const char* GetReadySoundName(int32_t character)
{
    // Characters 0 and 1, and any value not listed, fall to the default and get the empire sound.
    switch (character)
    {
    case 2:
        return "menu_kangaroo_ready";
    case 3:
        return "menu_cartel_ready";
    case 4:
        return "menu_pirates_ready";
    default:
        return "menu_empire_ready";
    }
}

uint32_t PlayReadySound(int32_t character)
{
    return PlayNamed1D(GetReadySoundName(character), false);
}

uint32_t PlayBuyObjectSound()
{
    return PlayNamed1D("interface_buildmenu_buyobject", false);
}

uint32_t PlayPurchaseSound(uint32_t kind)
{
    switch (kind)
    {
    // Kinds 0 and 1 share the object sound.
    case 0:
    case 1:
        return PlayBuyObjectSound();
    case 2:
        return PlayNamed1D("interface_buildmenu_buyunit", false);
    case 3:
        // Taxi and shell pass true for an explicit group, so they play under kGroupGameWorld
        // whatever kind their record has.
        return PlayNamed1D("interface_buildmenu_buytaxi", true);
    case 4:
        return PlayNamed1D("interface_buildmenu_buyshell", true);
    default:
        return 0;
    }
}

String GetBuildSoundName(int32_t faction, uint32_t kind, bool tileHasSoldiers)
{
    // A faction outside 0 to 3 gives an empty prefix, and the name starts with the underscore. For
    // example, faction 3, kind 2 and soldiers on the tile give "cartel_unit_build_more".
    String name = faction >= 0 && faction < 4 ? kFactionPrefixes[faction] : "";
    if (kind == 2)
        name.Append(tileHasSoldiers ? "_unit_build_more" : "_unit_build");
    else
        name.Append("_structure_build");
    return name;
}

uint32_t PlayBuildSound(int32_t faction, uint32_t kind, bool tileHasSoldiers, const Vector3& position)
{
    const String name = GetBuildSoundName(faction, kind, tileHasSoldiers);
    const Sound3DRecord* record = FindSoundContainer3D(MakeStringId(name.CStr()));
    if (record == nullptr)
        return 0;
    const SharedPtr<SoundObject> sound(new Sound3D(record));
    // Unlike the menu sounds, this one is placed at the world position of the build.
    return PlaySound3D(sound, position, false, false, 1.0f, 0.0f);
}
