/*
 * Builds running matches from either a game room (its slots plus a player order) or a level record
 * alone, and builds the tutorial room that the launcher turns into a match. Both builders create
 * the facade through NewMatch, which replaces missing services with shared silent audio and empty
 * progress. They add every player before calling CreateBoardFromLevel, because that step looks
 * players up by faction to hand out taxis, credits and the first turn. The finished board is then
 * given to the match with SetMapGrid. The remaining functions stand alone: conversions between
 * factions, room characters and slot kinds, plus credit charging, level-point recording, end-turn
 * queuing and the local-player lookup.
 */
#include "game/match/turns/MatchSetup.h"

#include <cstdio>

#include "game/match/board/MapGrid.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/rules/LevelRecordInterface.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/TutorialInfo.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/ProgressWriter.h"
#include "game/match/turns/RoomSettings.h"

namespace
{
constexpr uint32_t kMaxPlayers = 4;
constexpr uint32_t kNoTurnTimeLimit = 3;
constexpr int32_t kFocusAtStart = 0;

// Function-local static: every match created without audio shares this one NullMatchAudio, which
// lives until program exit and so outlives any match that holds a reference to it.
MatchAudio& AudioOf(const MatchServices& services)
{
    static NullMatchAudio silent;
    return services.audio != nullptr ? *services.audio : silent;
}

// Same pattern as AudioOf: one shared empty progress that reports no points rewarded for any
// level.
const ProgressReader& ProgressOf(const MatchServices& services)
{
    static NullProgressReader none;
    return services.progress != nullptr ? *services.progress : none;
}

// The audio and progress are resolved before the facade exists, because the facade takes them as
// references; the HUD pointer is passed on as given, null included.
OwnerPtr<MatchFacade> NewMatch(GameContext* context, const MatchServices& services, uint32_t playerCount)
{
    auto match = MakeOwned<MatchFacade>(context, playerCount, AudioOf(services), ProgressOf(services));
    match->SetHud(services.hud);
    match->SetComputerPlaysLocalTurns(services.computerPlaysLocalTurns);
    return match;
}

// Clamps record values before they reach unsigned setters, e.g. -3 -> 0, 0 -> 0, 5 -> 5.
uint32_t NonNegative(int32_t value)
{
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}

// Whether the first count entries of order are distinct player indices below
// count.
bool IsValidOrder(const PlayerOrder& order, uint32_t count)
{
    // An order with fewer entries than players cannot give every player a seat.
    if (order.count < count)
        return false;
    // used marks each index already seen. Example with count 3: {2, 0, 1} passes, {0, 0, 1} fails
    // on the second 0, and {0, 1, 3} fails because 3 >= 3.
    bool used[PlayerOrder::kMaxEntries] = {};
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t index = order.entries[i];
        if (index >= count || used[index])
            return false;
        used[index] = true;
    }
    return true;
}

// Copies one level record onto its board tile. The layer count alone decides presence, so a record
// with 0 or negative layers still sets the name and soldiers on a gone tile. Faction 0 leaves the
// owner unchanged. The active flags and shell counts are read only when the matching building is
// present.
void PlaceTile(Tile& tile, const LevelRecordAccessors& record)
{
    tile.SetName(record.GetName());
    const uint32_t layers = NonNegative(record.GetNumLayers());
    tile.SetLayers(layers);
    tile.SetState(layers == 0 ? kTileStateGone : kTileStatePresent);
    if (record.GetFaction() > 0)
        tile.SetOwner(record.GetFaction() - 1);
    tile.SetTotalSoldiers(NonNegative(record.GetNumTotalSoldiers()));
    tile.SetActiveSoldiers(NonNegative(record.GetNumActiveSoldiers()));
    if (record.GetHasHarvester() != 0)
    {
        tile.AddHarvester();
        tile.SetHarvesterActive(record.GetIsHarvesterActive() != 0);
    }
    if (record.GetHasBarrack() != 0)
    {
        tile.AddBarrack();
        tile.SetBarrackActive(record.GetIsBarrackActive() != 0);
    }
    if (record.GetHasCannon() != 0)
    {
        tile.AddCannon();
        tile.SetCannonActive(record.GetIsCannonActive() != 0);
        tile.SetTotalShells(NonNegative(record.GetNumTotalShells()));
        tile.SetActiveShells(NonNegative(record.GetNumActiveShells()));
    }
}
} // namespace

// For factions 0-3 this round-trips with CharacterToFaction (e.g. 2 -> 4 -> 2); any other faction
// maps to character 0, which maps back to faction 1.
int32_t FactionToCharacter(int32_t faction)
{
    switch (faction)
    {
    case 0:
        return 2;
    case 1:
        return 1;
    case 2:
        return 4;
    case 3:
        return 3;
    default:
        return 0;
    }
}

int32_t CharacterToFaction(int32_t character)
{
    switch (character)
    {
    case 2:
        return 0;
    case 3:
        return 3;
    case 4:
        return 2;
    default:
        return 1;
    }
}

// Folds every value outside 0-3 into the single index 4, so a five-entry table indexed by the
// result stays in range.
int32_t FactionIndex(int32_t faction)
{
    return faction >= 0 && faction <= 3 ? faction : 4;
}

AiDifficulty ComputerDifficultyOfSlotType(int32_t slotType)
{
    switch (slotType)
    {
    case kSlotComputerSkilled:
        return kAiSkilled;
    case kSlotComputerExpert:
        return kAiExpert;
    default:
        return kAiBeginner;
    }
}

int32_t SlotKind(const RoomSlot& slot, int32_t localSlot)
{
    if (slot.index == localSlot)
        return kSlotLocal;
    switch (slot.type)
    {
    case kSlotClosed:
    case kSlotComputerBeginner:
    case kSlotComputerSkilled:
    case kSlotComputerExpert:
        return slot.type;
    default:
        return kSlotOpenOnline;
    }
}

PlayerKind PlayerKindOfSlotKind(int32_t slotKind)
{
    switch (slotKind)
    {
    case kSlotComputerBeginner:
    case kSlotComputerSkilled:
    case kSlotComputerExpert:
        return kPlayerComputer;
    case kSlotOpenOnline:
    case kSlotPrivateOnline:
        return kPlayerRemote;
    default:
        return kPlayerLocal;
    }
}

// Rows are player counts 2-4 and columns are places 1-3. Example: 3 players, place 2 ->
// kPoints[1][1] = 3. Fourth place, a place of 0 and counts outside 2-4 all give 0.
uint32_t LevelPoints(uint32_t place, uint32_t playerCount)
{
    static const uint32_t kPoints[3][3] = {{6, 0, 0}, {6, 3, 0}, {6, 4, 2}};
    if (playerCount < 2 || playerCount > 4 || place < 1 || place > 3)
        return 0;
    return kPoints[playerCount - 2][place - 1];
}

uint32_t GetMaxLevelPoints()
{
    // First place is 6 in every row, so the 2-player entry stands for all of them.
    return LevelPoints(1, 2);
}

OwnerPtr<MatchFacade> NewMatchFromRoom(GameContext* context, const MatchServices& services,
                                       const RoomSettings& room, const PlayerOrder& order, uint32_t localSlot,
                                       bool isHost, uint32_t seedLow, uint32_t seedHigh, uint32_t hostSlot,
                                       uint32_t levelIndex)
{
    const Vector<LevelMapProperties*>& levels = GetLevelsInfo();
    // Checked before any player is created, because mapId comes from the room and indexes levels
    // directly at the end.
    if (room.mapId < 0 || static_cast<size_t>(room.mapId) >= levels.Size())
        return {};
    // The number of occupied slots becomes the player count, and it is also how many order entries
    // must form a permutation.
    uint32_t occupied = 0;
    for (const RoomSlot& slot : room.slots)
        occupied += slot.occupied ? 1 : 0;
    if (occupied == 0 || !IsValidOrder(order, occupied))
        return {};

    // A null context counts as local play, so no match type is set.
    const uint32_t gameMode = context != nullptr ? context->GetGameMode() : kGameModeLocal;
    if (gameMode == kGameModeOnline && context != nullptr)
        context->SetMatchType(static_cast<uint32_t>(room.gameType));

    OwnerPtr<MatchFacade> match = NewMatch(context, services, occupied);
    // Example: seedLow 5 and seedHigh 1 give 5 + 2^32.
    match->SetBehaviourSeed(static_cast<uint64_t>(seedLow) + (static_cast<uint64_t>(seedHigh) << 32));

    // seat counts only occupied slots, so order.entries[seat] is the player index of the seat-th
    // occupied slot, which matches how PlayerOrder defines its entries.
    uint32_t seat = 0;
    for (const RoomSlot& slot : room.slots)
    {
        if (!slot.occupied)
            continue;
        // The host takes each slot's stored type directly. Other machines run it through SlotKind,
        // which turns their own slot into kSlotLocal and any unlisted type into open online.
        const int32_t kindValue = isHost ? slot.type : SlotKind(slot, static_cast<int32_t>(localSlot));
        const PlayerKind kind = PlayerKindOfSlotKind(kindValue);
        Player* player =
            match->AddPlayer(order.entries[seat], slot.member.name, CharacterToFaction(slot.member.character),
                             kind, slot.index == static_cast<int32_t>(localSlot),
                             slot.index == static_cast<int32_t>(hostSlot), slot.index);
        // Computer players get their difficulty from the slot type. Everyone else gets the
        // member's network id and no AI, and a title only when one is set.
        if (kind == kPlayerComputer)
        {
            player->SetAiDifficulty(ComputerDifficultyOfSlotType(slot.type));
        }
        else
        {
            player->SetNetworkId(slot.member.userId);
            player->SetAiDifficulty(kAiNone);
            if (slot.member.title != RoomMember::kNoTitle)
                player->SetTitle(slot.member.title);
        }
        if (slot.member.hasRatings)
            player->SetRatingRecord(slot.member.ratings);
        ++seat;
    }

    // Runs after every player exists, because CreateBoardFromLevel matches the level's seat
    // records to players by faction.
    LevelMapProperties& level = *levels[static_cast<size_t>(room.mapId)];
    match->SetMapGrid(CreateBoardFromLevel(*match, level));
    // Only campaign matches record the level index; other modes keep the facade's default.
    if (gameMode == kGameModeCampaign)
        match->SetLevelIndex(levelIndex);
    return match;
}

OwnerPtr<MatchFacade> NewMatchFromLevel(GameContext* context, const MatchServices& services,
                                        LevelRecordInterface& level)
{
    const int32_t seats = level.GetNumPlayers();
    // Rejects zero, negative and more than four seats before any player is created.
    if (seats <= 0 || static_cast<uint32_t>(seats) > kMaxPlayers)
        return {};
    const uint32_t playerCount = static_cast<uint32_t>(seats);
    OwnerPtr<MatchFacade> match = NewMatch(context, services, playerCount);
    for (uint32_t i = 0; i < playerCount; ++i)
    {
        char16_t name[] = u"player 0";
        // The digit is written at position 7 of the template, so seat 2 becomes u"player 2". i
        // stays below four, so the name always ends in one digit.
        name[7] = static_cast<char16_t>(u'0' + i);
        // Player i gets index i and faction i, is local, has both slot flags false, and sits in
        // slot 0.
        match->AddPlayer(i, WString(name), static_cast<int32_t>(i), kPlayerLocal, false, false, 0);
    }
    OwnerPtr<MapGrid> grid = CreateBoardFromLevel(*match, level);
    const uint32_t width = grid->GetWidth();
    const uint32_t height = grid->GetHeight();
    // An empty grid gets no focus tiles; this check also keeps the modulo below from dividing by
    // zero.
    if (width > 0 && height > 0)
    {
        for (uint32_t i = 0; i < playerCount; ++i)
        {
            // Right of the centre, one column each; a board too narrow for
            // that continues from its left edge rather than past its right.
            const TilePosition position{(width / 2 + 1 + i) % width, height / 2};
            // Example: width 5, height 4 and four players give columns 3, 4, 0 and 1, all in row
            // 2.
            match->GetPlayer(i)->SetFocusTile(grid->TileAt(position), kFocusAtStart);
        }
    }
    // Passes grid as an rvalue after its last use above; the match owns the board from here on.
    match->SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
    return match;
}

OwnerPtr<MapGrid> CreateBoardFromLevel(MatchFacade& match, LevelRecordInterface& level)
{
    // Negative column or row counts become a zero dimension; the grid is given the level's
    // address.
    auto grid =
        MakeOwned<MapGrid>(NonNegative(level.GetNumColumns()), NonNegative(level.GetNumRows()), &level);
    for (const LevelRecordAccessors* record : level.GetTileRecords())
    {
        // Skips null records and negative coordinates; coordinates past the board give a null
        // TileAt and are skipped below.
        if (record == nullptr || record->GetColumn() < 0 || record->GetRow() < 0)
            continue;
        Tile* tile = grid->TileAt(TilePosition{static_cast<uint32_t>(record->GetColumn()),
                                               static_cast<uint32_t>(record->GetRow())});
        if (tile != nullptr)
            PlaceTile(*tile, *record);
    }
    for (const SharedPtr<LevelPlayerRecord>& record : level.GetPlayerRecords())
    {
        if (!record)
            continue;
        // Every player whose faction matches the record receives its values. When several records
        // are marked as starting, the last one processed sets the current player.
        for (SharedPtr<Player>* slot = match.PlayersBegin(); slot != match.PlayersEnd(); ++slot)
        {
            Player* player = slot->Get();
            if (player == nullptr || player->GetFaction() != record->GetFaction())
                continue;
            player->SetTaxis(record->GetTaxis());
            player->SetTaxisAvailable(NonNegative(record->GetTaxisAvailable()));
            player->SetCredits(record->GetCredits());
            player->SetTaxisBoughtThisTurn(NonNegative(record->GetTaxisBoughtThisTurn()));
            if (record->IsStartingPlayer())
                match.SetCurrentPlayer(static_cast<uint32_t>(player->GetId()));
        }
    }
    return grid;
}

bool MakeTutorialRoom(MatchLauncher& launcher, uint32_t tutorialIndex, RoomSettings& room, PlayerOrder& order,
                      uint32_t& localSlot, GameModeRecord& mode)
{
    const Vector<TutorialMap*>& tutorials = GetTutorialInfo();
    if (tutorialIndex >= tutorials.Size() || tutorials[tutorialIndex] == nullptr ||
        tutorials[tutorialIndex]->GetLevel() == nullptr)
        return false;
    const TutorialMap& tutorial = *tutorials[tutorialIndex];
    const LevelMapProperties& level = *tutorial.GetLevel();
    // Negative seat counts clamp to 0 and fail here, the same as counts above four.
    const uint32_t seats = NonNegative(level.GetNumPlayers());
    if (seats == 0 || seats > kMaxPlayers)
        return false;

    // The out-parameters are written only after every check passes, so a false return leaves them
    // untouched. Resetting room gives slots past seats their defaults.
    room = RoomSettings();
    room.mapId = level.GetIndex();
    room.gameType = 0;
    room.turnTimeLimit = static_cast<int32_t>(kNoTurnTimeLimit);
    localSlot = 0;
    // The last seat whose faction assignment is 0 becomes local; when no seat has assignment 0,
    // seat 0 stays local.
    for (uint32_t i = 0; i < seats; ++i)
    {
        if (tutorial.GetFactionAssignment(i) == 0)
            localSlot = i;
    }
    // Looked up once and shared by every computer seat.
    const WString cpuName = launcher.GetLocalizedText(String("Label_CpuPlayer"));
    for (uint32_t i = 0; i < seats; ++i)
    {
        RoomSlot& slot = room.slots[i];
        slot.index = static_cast<int32_t>(i);
        slot.occupied = true;
        slot.member.character = FactionToCharacter(static_cast<int32_t>(tutorial.GetFactionAssignment(i)));
        slot.member.title = RoomMember::kNoTitle;
        if (i == localSlot)
        {
            slot.type = kSlotLocal;
            slot.member.name = launcher.GetPlayerDisplayName();
            int32_t title = RoomMember::kNoTitle;
            // The title stays kNoTitle unless the launcher reports a selected one.
            if (launcher.GetSelectedTitle(title))
                slot.member.title = title;
        }
        else
        {
            slot.type = kSlotComputerBeginner;
            slot.member.name = cpuName;
        }
    }
    // Tutorials seat players in slot order, without a shuffle.
    order = PlayerOrder::Identity(seats);
    mode.gameMode = kGameModeTutorial;
    mode.visualTheme = tutorial.GetVisualTheme();
    mode.dayNightCycleOffset = tutorial.GetDayNightCycleOffset();
    return true;
}

OwnerPtr<GameContext> StartTutorialMatch(MatchLauncher& launcher, uint32_t tutorialIndex)
{
    RoomSettings room;
    PlayerOrder order;
    uint32_t localSlot = 0;
    GameModeRecord mode;
    if (!MakeTutorialRoom(launcher, tutorialIndex, room, order, localSlot, mode))
        return {};
    return launcher.CreateMatch(room, order, localSlot, mode, true, 0, 0, localSlot, tutorialIndex, 0);
}

bool ChargeCredits(Player& player, int32_t price)
{
    if (price < 0 || player.GetCredits() < price)
        return false;
    // The subtraction is done in 64 bits. After the checks above, the result lies between 0 and
    // the old balance.
    player.SetCredits(static_cast<int64_t>(player.GetCredits()) - price);
    return true;
}

void UpdateLevelPoints(const MatchFacade& match, uint32_t place, ProgressWriter& progress)
{
    // Never lowers a stored value. Example: with 4 points stored, a second place among 3 players
    // earns 3 and leaves the 4.
    const uint32_t points = LevelPoints(place, match.GetPlayerCount());
    const uint32_t level = match.GetLevelIndex();
    if (progress.GetEmoPointsRewarded(level) < points)
        progress.SetEmoPointsRewarded(level, points);
}

void RequestEndTurn(GameContext& context, bool send)
{
    MatchFacade* match = context.GetMatch();
    if (match == nullptr)
        return;
    const uint32_t current = match->GetCurrentPlayer();
    const Player* player = match->GetPlayer(current);
    InterfaceModeTable* modes = context.GetInterfaceModes();
    // Only a local current player switches the interface. The end-turn event is still queued when
    // the mode table is missing.
    if (player != nullptr && player->IsLocal() && modes != nullptr)
        modes->ForceMode(InterfaceModeTable::kWaitingMode);
    // With no sequencer set, nothing is queued and the turn does not end through this call.
    if (ActionSequencerSet* sequencers = context.GetSequencers())
        sequencers->AddEvent(current, SharedPtr<GameEvent>(new EndTurnEvent()), send);
}

uint32_t FindLocalUserPlayer(const MatchFacade& match)
{
    // Empty entries are skipped and the first player on this machine wins. The id 0 is returned
    // both for player 0 and when no player is on this machine.
    for (const SharedPtr<Player>* slot = match.PlayersBegin(); slot != match.PlayersEnd(); ++slot)
    {
        if (*slot && (*slot)->IsOnThisMachine())
            return static_cast<uint32_t>((*slot)->GetId());
    }
    return 0;
}
