/*
 * Builds the line of text shown under a player's name. It picks a text-table key from the player's
 * title, the computer player's difficulty or a guest's room slot, then looks that key up in the
 * current language. The HUD override gets the text tables from the UI manager and the match from
 * the game context, and returns an empty line when either is missing. To tell the local user and
 * their guests apart, the code scans the match's player slots for the local user.
 */
#include "game/ui/PlayerTitleTexts.h"

#include "game/match/board/Player.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/UiManager.h"

namespace
{
// The user of this machine: the first player here who owns a room seat.
const Player* FindLocalUser(const MatchFacade& match)
{
    // Empty slots are skipped. The first player that qualifies wins, so slot order decides when
    // several players are room owners on this machine.
    for (const SharedPtr<Player>* slot = match.PlayersBegin(); slot != match.PlayersEnd(); ++slot)
    {
        const Player* player = slot->Get();
        if (player != nullptr && player->IsOnThisMachine() && player->IsRoomOwner())
            return player;
    }
    return nullptr;
}

WString Lookup(const LanguageTextTables& tables, const String& key)
{
    // The label makers return an empty key for values out of range. Here that key becomes empty
    // text instead of a lookup, e.g. difficulty 5 gives an empty line.
    if (key.Size() == 0)
        return WString();
    return LookupText(tables, key, NoTextReplacements(), kLanguageCurrent);
}
} // namespace

String MakeDifficultyLabel(int32_t difficulty)
{
    static const char* const kLabels[] = {"Button_Beginner", "Button_Skilled", "Button_Expert"};
    // Difficulty 1 gives "Button_Skilled"; -1 or 3 fall outside 0-2 and give an empty key.
    return difficulty >= 0 && difficulty <= 2 ? String(kLabels[difficulty]) : String();
}

String MakeFriendLabel(int32_t roomSlot)
{
    static const char* const kLabels[] = {"Title_Friend1", "Title_Friend2", "Title_Friend3"};
    // Room slots start at 1, so the index is one lower: slot 1 reads kLabels[0], "Title_Friend1".
    // Slot 0 gives an empty key.
    return roomSlot >= 1 && roomSlot <= 3 ? String(kLabels[roomSlot - 1]) : String();
}

WString BuildPlayerTitleTexts(const LanguageTextTables& tables, const MatchFacade& match,
                              const Player& player)
{
    // Titles travel in room data: one outside the known ones shows nothing.
    if (player.HasTitle())
        return player.GetTitle() >= 0 && player.GetTitle() < kTitleCount
                   ? Lookup(tables, MakeTitleLabel(player.GetTitle()))
                   : WString();
    // The title check runs first, so even the local user shows a title when they have one. Only
    // the local user without a title gets the empty line here.
    const Player* user = FindLocalUser(match);
    // This compares addresses, so only the very object found as the local user matches.
    if (user == &player)
        return WString();
    if (player.IsComputer())
        return Lookup(tables, MakeDifficultyLabel(static_cast<int32_t>(player.GetAiDifficulty())));
    // A guest is a player, other than the user, who shares the user's network id. With no local
    // user found, no player gets a guest label.
    if (user != nullptr && player.GetNetworkId() == user->GetNetworkId())
        return Lookup(tables, MakeFriendLabel(player.GetRoomSlot()));
    return WString();
}

WString PlayerTitleTexts::BuildPlayerTitleText(GameContext& context, const Player& player)
{
    const LanguageTextTables* tables = m_ui.GetTextTables();
    const MatchFacade* match = context.GetMatch();
    if (tables == nullptr || match == nullptr)
        return WString();
    return BuildPlayerTitleTexts(*tables, *match, player);
}
