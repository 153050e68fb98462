#pragma once

#include <cstdint>

// What the parts of the game room page share: the sounds it plays, the info
// bar's buttons, its dialogs and the names of the buttons in each seat's popups.
namespace GameRoomConstants
{
inline constexpr uint32_t kSoundSetOption = 2;
inline constexpr uint32_t kSoundCannot = 9;
inline constexpr uint32_t kSoundSelect = 10;
inline constexpr uint32_t kInfoCircle = 0;
inline constexpr uint32_t kInfoCross = 1;
inline constexpr uint32_t kInfoSquare = 2;
inline constexpr uint32_t kInfoTriangle = 3;
inline constexpr uint32_t kInfoStart = 4;
inline constexpr uint32_t kPlayerTypeNone = 4;
inline constexpr uint32_t kCpuLevelNone = 3;
inline constexpr uint32_t kPageEmpty = 16;
// The countdown starts the match this long after its last whole second.
inline constexpr float kCountdownGrace = 0.25f;
inline constexpr uint32_t kDialogContinue = 0;
inline constexpr uint32_t kDialogQueueJoined = 1;
inline constexpr uint32_t kDialogCancelContinue = 2;
inline constexpr uint32_t kDialogBusy = 3;
inline constexpr uint32_t kCharacterWaitingForOnline = 6;
inline constexpr uint32_t kOnlineKindPublic = 0;
inline constexpr uint32_t kOnlineKindPrivate = 1;

inline constexpr const char* const kPlayerTypeOptions[] = {"btnLocalPlayer", "btnCPUPlayer",
                                                           "btnOnlinePlayer", "btnClearSlot"};
inline constexpr const char* const kCpuOptions[] = {"btnBeginner", "btnSkilled", "btnExpert"};
inline constexpr const char* const kCharacterOptions[] = {"character1", "character2", "character3",
                                                          "character4"};
inline constexpr const char* const kPlayerTypeHelp[] = {"Desc_LocalPlayer", "Desc_CpuPlayer",
                                                        "Desc_OnlinePlayer", "Desc_ClearSlot"};
inline constexpr const char* const kCpuHelp[] = {"Desc_Beginner", "Desc_Skilled", "Desc_Expert"};
inline constexpr const char* const kCharacterNames[] = {"Empire", "Freemen", "Cartel", "Pirates"};
inline constexpr const char* const kTimeButtons[] = {"btnTime60", "btnTime90", "btnTimeUnlimited"};
inline constexpr int32_t kTimeCodes[] = {0, 2, 3};
} // namespace GameRoomConstants
