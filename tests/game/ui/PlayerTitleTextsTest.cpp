#include "game/ui/PlayerTitleTexts.h"

#include "fakes/FakeGameContext.h"
#include "fakes/FakeStore.h"
#include "fakes/StringTableBed.h"
#include "game/app/system/PlatformServices.h"
#include "game/match/board/Player.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"
#include "game/ui/LanguageTextTables.h"

#include <gtest/gtest.h>

#include <string>

// Who shows which line under the name: in a match of the local user (seat 0,
// the Dictator or untitled), a guest at the same machine (seat 1, room slot
// 2), a skilled computer (seat 2) and someone else's player (seat 3).
TEST(PlayerTitleTexts, TitleDifficultyGuestOrNothing)
{
    StringTableBed bed;
    bed.AddTable("Am-En-General, Onscreen Text1", {{"Title_Dictator", u"Dictator"},
                                                   {"Title_General", u"General"},
                                                   {"Button_Skilled", u"Skilled"},
                                                   {"Title_Friend2", u"Guest 2"}});
    FakeStore store;
    SetStoreForTesting(&store);
    LanguageTextTables tables(FindLanguageTables(bed.group.Get()), &GetLanguageId);

    FakeGameContext context;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade match(&context, 4, audio, progress);
    context.match = &match;
    Player* user = match.AddPlayer(0, WString(u"Ada"), 0, kPlayerLocal, true, true, 0);
    Player* guest = match.AddPlayer(1, WString(u"Bob"), 1, kPlayerLocal, true, false, 2);
    Player* computer = match.AddPlayer(2, WString(u"CPU"), 2, kPlayerComputer, true, false, 3);
    Player* other = match.AddPlayer(3, WString(u"Eve"), 3, kPlayerRemote, false, true, 1);
    user->SetNetworkId(77);
    guest->SetNetworkId(77);
    other->SetNetworkId(99);
    computer->SetAiDifficulty(kAiSkilled);

    const auto Line = [&](const Player& player)
    {
        const WString text = BuildPlayerTitleTexts(tables, match, player);
        return std::u16string(text.CStr(), text.Size());
    };
    EXPECT_EQ(u"", Line(*user)) << "the local user without a title";
    EXPECT_EQ(u"Guest 2", Line(*guest));
    EXPECT_EQ(u"Skilled", Line(*computer));
    EXPECT_EQ(u"", Line(*other));

    user->SetTitle(13);
    other->SetTitle(0);
    computer->SetTitle(13);
    EXPECT_EQ(u"Dictator", Line(*user));
    EXPECT_EQ(u"General", Line(*other));
    EXPECT_EQ(u"Dictator", Line(*computer)) << "a title before the difficulty";
    // A title from a peer that no title has shows nothing.
    for (int32_t title : {-1, 25, 300})
    {
        other->SetTitle(title);
        EXPECT_EQ(u"", Line(*other)) << title;
    }
    SetStoreForTesting(nullptr);
}
