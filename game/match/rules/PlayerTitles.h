#pragma once

#include <cstdint>

#include "Core/String.h"

// The 25 player titles (ids 0-24) and their text keys. The ids are stored in
// the progress record and travel in room data; 26 means "no title" there.
//
//  0-7  General, Colonel, Major, Captain, Lieutenant, Sergeant, Corporal,
//       Private       (overall leaderboard rank)
//  8-9  Champion, Hero (2-player rank)   10-11 President, Minister (3-player)
//  12-13 Tyrant, Dictator (4-player)
//  14 Admiral, 15 Baron, 16 Chief, 17 Emperor (a campaign band at full points)
//  18 Explorer, 19 Navigator, 20 Traveler (every 3-, 4-, 2-player map open)
//  21 Recruit (the last tutorial level), 22 Crusader (the winning streak),
//  23 Medalist (every achievement), 24 Veteran (every other title)
constexpr int32_t kTitleCount = 25;

enum PlayerTitle : int32_t
{
    kTitleAdmiral = 14,
    kTitleBaron = 15,
    kTitleChief = 16,
    kTitleEmperor = 17,
    kTitleExplorer = 18,
    kTitleNavigator = 19,
    kTitleTraveler = 20,
    kTitleRecruit = 21,
    kTitleCrusader = 22,
    kTitleMedalist = 23,
    kTitleVeteran = 24,
};

// The title's name ("General"); empty outside 0-24.
const char* GetTitleName(int32_t title);

// "Title_" + the name: the key of the title's text ("Title_" alone outside
// 0-24).
String MakeTitleLabel(int32_t title);
// "Desc_" + the name: the key of the title's description.
String MakeTitleDescriptionLabel(int32_t title);
