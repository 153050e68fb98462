/*
 * Drives the match HUD movie. Init creates the movie, one HudTileInfo per board tile, and the
 * player panels. Most setters only store a value and set a pending flag. Update, called each
 * frame, sends the pending values, the move source, the turn start, screen positions, player
 * panels and the action frame. Draw feeds the mouse and advances and displays the movie. Cached
 * "shown" values keep the movie from being called when nothing changed. Until Init creates the
 * movie, every Call and Set does nothing.
 */
#include "game/ui/Hud.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/BuildMenu.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/ButtonEventHandler.h"
#include "game/ui/FeedCursorToMovie.h"
#include "game/ui/HudScene.h"
#include "game/ui/HudTitleTexts.h"
#include "game/ui/HudViewSource.h"
#include "game/ui/UiMovie.h"

// Passes the HUD's rolled-over and rolled-out buttons to the match's build
// menu while one is set.
class Hud::BuildMenuForwarder final : public ButtonListener
{
public:
    // One class serves both signals: true forwards roll-overs and shows a price, false forwards
    // roll-outs and hides it.
    explicit BuildMenuForwarder(bool over) : m_over(over) {}
    void OnButton(const String& buttonName) override
    {
        // SetBuildMenu clears menu before disconnecting, and an emission already under way still
        // calls its copied listeners, so this check keeps a detached forwarder silent.
        if (menu == nullptr)
            return;
        if (m_over)
            menu->OnButtonRolledOver(buttonName);
        else
            menu->OnButtonRolledOut();
        // The item under the pointer shows its price.
        if (hud != nullptr && m_over)
            hud->ShowBuildPrice(buttonName);
        else if (hud != nullptr)
            hud->HideBuildPrice();
    }
    // Neither pointer is owned; both are set by SetBuildMenu.
    BuildMenu* menu = nullptr;
    Hud* hud = nullptr;

private:
    bool m_over;
};

namespace
{

uint32_t Unsigned(int32_t value)
{
    // Clamps negatives to zero for values the movie shows as counts: -5 gives 0 and 7 gives 7.
    return value > 0 ? static_cast<uint32_t>(value) : 0u;
}

} // namespace

Hud::Hud(HudViewSource& source) : m_source(source) {}

Hud::~Hud()
{
    // Detaches both forwarders, so no signal can reach a build menu through this HUD afterwards.
    SetBuildMenu(nullptr);
}

bool Hud::Ready() const
{
    return m_source.IsHudReady();
}

HudTileInfo* Hud::Record(uint32_t index)
{
    // Indices past the records made by Init give null, so tile setters called before Init or out
    // of range change nothing.
    return index < m_tiles.Size() ? m_tiles[index].Get() : nullptr;
}

void Hud::Call(const char* path)
{
    if (m_movie)
        m_movie->Invoke(path);
}

void Hud::Call(const char* path, const UiMovieValue* values, uint32_t count)
{
    if (m_movie)
        m_movie->Invoke(path, values, count);
}

void Hud::Set(const char* path, const UiMovieValue& value)
{
    if (m_movie)
        m_movie->SetVariable(path, value, UiSetType::Sticky);
}

WString Hud::TitleText(GameContext& context, uint32_t player)
{
    MatchFacade* match = context.GetMatch();
    const Player* record = match != nullptr ? match->GetPlayer(player) : nullptr;
    // A missing match, player or title source still yields the "$" prefix, so the panel gets an
    // empty, already-localised text.
    if (record == nullptr || m_titles == nullptr)
        return WString(u"$");
    // Already localised: shown as it stands, never looked up as a label.
    return WString::Concat(u"$", m_titles->BuildPlayerTitleText(context, *record));
}

void Hud::Init(GameContext& context)
{
    MatchFacade* match = context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    // Without readiness or a grid, no movie is made and the HUD stays inert.
    if (!Ready() || grid == nullptr)
        return;

    m_movie = m_source.CreateHudView();
    if (!m_movie)
        return;
    // Read once here and used by UpdatePositions and PlaceIndicator each frame.
    m_soldierInfoOffset = TileProperties::GetSoldierInfoOffset();
    m_cannonInfoOffset = TileProperties::GetCannonInfoOffset();
    m_moveInfoOffset = TileProperties::GetMoveInfoOffset();

    // The handler emits into m_signals, the same signals the forwarders and fail popup connect to.
    m_movie->SetCommandHandler(SharedPtr<UiCommandHandler>(new ButtonEventHandler(m_signals)));
    m_movie->Advance(0.0f);
    m_movie->SetBackgroundAlpha(0.0f);

    // One record per grid cell, indexed like the grid, so a record's tileIndex is also its
    // position in m_tiles.
    const uint32_t tileCount = grid->GetWidth() * grid->GetHeight();
    // Resetting the caches makes the first UpdatePlayerPanels resend money and taxis for each
    // player.
    for (PlayerCache& cache : m_players)
        cache = PlayerCache();
    m_tiles.Clear();
    m_tiles.Reserve(tileCount);
    for (uint32_t i = 0; i < tileCount; ++i)
        m_tiles.PushBack(SharedPtr<HudTileInfo>(new HudTileInfo(i)));
    // Reserved so the per-frame Clear and PushBack in UpdatePositions stay within tileCount
    // without growing.
    m_positionIndices.Reserve(tileCount);
    m_positionX.Reserve(tileCount);
    m_positionY.Reserve(tileCount);

    SetInterfaceVisibility(true);
    const UiMovieValue count(tileCount);
    Call("_root.InitTiles", &count, 1);
    const UiMovieValue noSource(-1);
    Call("_root.SetSourceTileID", &noSource, 1);
    // Matches the -1 just sent, so Update sends again only once a move source appears.
    m_sourceTileShown = -1;

    // The first local player after the current one; with none at all, one
    // pass over the players and then the current player itself.
    const uint32_t playerCount = match->GetPlayerCount();
    const uint32_t current = match->GetCurrentPlayer();
    m_viewingPlayer = current;
    for (uint32_t step = 1; step <= playerCount; ++step)
    {
        // With 3 players and current 1, the candidates are 2, 0, then 1.
        const uint32_t candidate = (current + step) % playerCount;
        const Player* player = match->GetPlayer(candidate);
        if (player != nullptr && player->IsLocal())
        {
            m_viewingPlayer = candidate;
            break;
        }
    }

    for (uint32_t i = 0; i < tileCount; ++i)
    {
        const Tile* tile = grid->TileByIndex(i);
        if (tile == nullptr)
            continue;
        const bool cannon = tile->HasCannon();
        const bool owned = tile->IsOwned();
        // Index, active and total walkers, shells only for a cannon tile, the cannon flag, present
        // and owned, owned by the viewer, owned by the current player.
        const UiMovieValue values[9] = {
            UiMovieValue(i),
            UiMovieValue(tile->GetActiveSoldiers()),
            UiMovieValue(tile->GetTotalSoldiers()),
            UiMovieValue(cannon ? tile->GetActiveShells() : 0u),
            UiMovieValue(cannon ? tile->GetTotalShells() : 0u),
            UiMovieValue(cannon),
            UiMovieValue(owned && tile->GetState() == kTileStatePresent),
            UiMovieValue(owned && tile->GetOwner() == static_cast<int32_t>(m_viewingPlayer)),
            UiMovieValue(owned && tile->GetOwner() == static_cast<int32_t>(current)),
        };
        Call("_root.SetTileProperties", values, 9);
    }

    const UiViewport viewport = m_movie->GetViewport();
    const UiMovieValue area[4] = {UiMovieValue(0), UiMovieValue(0), UiMovieValue(viewport.bufferWidth),
                                  UiMovieValue(viewport.bufferHeight)};
    Call("_root.SetViewPort", area, 4);
    Call("_root.InitTileActionMenu");

    for (uint32_t item = 0; item < BuildMenu::kItemCount; ++item)
    {
        const UiMovieValue activity[2] = {UiMovieValue(item), UiMovieValue(false)};
        Call("_root.actionFrame.SetItemActivity", activity, 2);
        // Every item starts inactive in both the movie and the cache, so UpdateActionFrame sends
        // only changes.
        m_itemActivityShown[item] = false;
    }
    const UiMovieValue highlight[2] = {UiMovieValue(match->GetBuildMenu().GetSelectedButton()),
                                       UiMovieValue("")};
    Call("_root.actionFrame.SetHighlight", highlight, 2);
    // Kept in step with the hidden frame, so the first active menu sends a visibility change.
    m_actionFrameShown = false;
    const UiMovieValue hidden(false);
    Call("_root.actionFrame.SetVisibility", &hidden, 1);

    Call("_root.InitTurnTimer");
    m_incomeShown = 0;
    // Income is derived from the count of present tiles; a zero income is not sent and leaves the
    // cache at 0.
    uint32_t present = 0;
    for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
        present += grid->TileByIndex(i)->GetState() == kTileStatePresent ? 1u : 0u;
    const uint32_t income = Unsigned(TurnIncome(present));
    if (income != 0)
    {
        m_incomeShown = income;
        const UiMovieValue value(income);
        Call("_root.SetTurnIncome", &value, 1);
    }
    // Unlimited turns send no time, and m_timeShown stays at its previous value.
    if (context.GetTurnTimeType() != kTurnTimeUnlimited)
    {
        m_timeShown = TurnTimeSeconds(context.GetTurnTimeType());
        const UiMovieValue value(m_timeShown);
        Call("_root.SetTime", &value, 1);
    }

    Call("_root.InitMoveIndicator");
    Call("_root.InitBuildWalkerIndicator");
    Call("_root.InitBuildAmmoIndicator");
    Call("_root.InitPlayerPanels");

    // Panels are added starting from the viewing player and wrapping, e.g. viewer 2 of 4 gives 2,
    // 3, 0, 1.
    for (uint32_t step = 0; step < playerCount; ++step)
    {
        const uint32_t index = (m_viewingPlayer + step) % playerCount;
        const Player* player = match->GetPlayer(index);
        if (player == nullptr)
            continue;
        const UiMovieValue add[2] = {UiMovieValue(index), UiMovieValue(player->GetFaction())};
        Call("_root.AddPlayerPanel", add, 2);
        const UiMovieValue local[2] = {UiMovieValue(index), UiMovieValue(player->IsLocal())};
        Call("_root.SetPlayerIsLocal", local, 2);
        const UiMovieValue title[2] = {UiMovieValue(index), UiMovieValue(TitleText(context, index))};
        Call("_root.SetPlayerTitle", title, 2);
        const UiMovieValue name[2] = {UiMovieValue(index),
                                      UiMovieValue(WString::Concat(u"$", player->GetName()))};
        Call("_root.SetPlayerName", name, 2);
        const UiMovieValue money[2] = {UiMovieValue(index), UiMovieValue(player->GetCredits())};
        Call("_root.SetPlayerMoney", money, 2);
        const UiMovieValue taxis[3] = {UiMovieValue(index), UiMovieValue(player->GetTaxisAvailable()),
                                       UiMovieValue(player->GetTaxis())};
        Call("_root.SetNumTaxis", taxis, 3);
        // No chat buttons: this platform has no overlay to chat in.
    }

    Call("_root.UpdateTimerDiscFactions");
    Call("_root.InitTileHeightIndicator");
    const UiMovieValue viewing(m_viewingPlayer);
    Call("_root.InitPlayerPanelPositions", &viewing, 1);
    // Advanced after the panels are set up and before the current player is marked.
    m_movie->Advance(0.0f);

    const UiMovieValue currentValue(current);
    Call("_root.SetCurrentPlayer", &currentValue, 1);
    // Money is sent again for the current player after SetCurrentPlayer.
    if (const Player* player = match->GetPlayer(current))
    {
        const UiMovieValue money[2] = {UiMovieValue(current), UiMovieValue(player->GetCredits())};
        Call("_root.SetPlayerMoney", money, 2);
    }

    InitPopupsAndTutorial();
    const UiMovieValue movePage(BuildMenu::kMoveItem);
    Call("_root.actionFrame.SetCurrentModeHighlight", &movePage, 1);
    if (context.GetGameMode() == kGameModeTutorial)
        Set("_root.tutorialButtons._visible", UiMovieValue(true));
    Set("_root.tutorialErrorPopup._visible", UiMovieValue(false));
    Set("_root.tutorialButtons.taskResult._visible", UiMovieValue(false));
    m_paused = false;
}

void Hud::Draw(GameContext&, float seconds)
{
    if (!m_movie)
        return;
    if (m_input != nullptr)
        FeedCursorToMovie(*m_movie, *m_input);
    // Mouse events are fed before Advance so this frame's clicks are handled in this advance.
    m_movie->Advance(seconds);
    m_movie->Display();
}

void Hud::SetCurrentPlayer(uint32_t playerIndex)
{
    if (!Ready())
        return;
    // The turn display is deferred: clearing m_turnShown makes the next Update run StartTurn. When
    // the HUD is not ready the call is dropped.
    m_currentPlayer = playerIndex;
    m_turnShown = false;
}

void Hud::SetTurnIncome(int32_t income)
{
    const uint32_t value = Unsigned(income);
    // Negative income is clamped before comparing, so -3 and 0 count as the same shown value.
    if (!Ready() || value == m_incomeShown)
        return;
    m_incomeShown = value;
    const UiMovieValue argument(value);
    Call("_root.SetTurnIncome", &argument, 1);
}

void Hud::SetTime(uint32_t seconds)
{
    if (!Ready() || seconds == m_timeShown)
        return;
    m_timeShown = seconds;
    const UiMovieValue argument(seconds);
    Call("_root.SetTime", &argument, 1);
}

void Hud::SetTileInfoVisible(uint32_t index, bool visible)
{
    // Tile setters only record the value; Update sends it, so several calls before one Update send
    // only the last value.
    if (HudTileInfo* record = Record(index))
    {
        record->tileInfoVisible = visible;
        record->tileInfoPending = true;
    }
}

void Hud::SetCannonInfoVisible(uint32_t index, bool visible)
{
    if (HudTileInfo* record = Record(index))
    {
        record->cannonInfoVisible = visible;
        record->cannonInfoPending = true;
    }
}

void Hud::SetTileActiveSoldiers(uint32_t index, uint32_t count)
{
    if (HudTileInfo* record = Record(index))
    {
        record->activeSoldiers = count;
        record->activeSoldiersPending = true;
    }
}

void Hud::SetTileTotalSoldiers(uint32_t index, uint32_t count)
{
    if (HudTileInfo* record = Record(index))
    {
        record->totalSoldiers = count;
        record->totalSoldiersPending = true;
    }
}

void Hud::SetTileActiveShells(uint32_t index, uint32_t count)
{
    if (HudTileInfo* record = Record(index))
    {
        record->activeShells = count;
        record->activeShellsPending = true;
    }
}

void Hud::SetTileTotalShells(uint32_t index, uint32_t count)
{
    if (HudTileInfo* record = Record(index))
    {
        record->totalShells = count;
        record->totalShellsPending = true;
    }
}

void Hud::StartHarvest(uint32_t index)
{
    if (!Ready())
        return;
    const UiMovieValue argument(index);
    Call("_root.StartHarvest", &argument, 1);
    // Stays set until the movie reports, through SetHarvestInfoPosition, that the harvest info is
    // done.
    if (HudTileInfo* record = Record(index))
        record->harvestShown = true;
}

void Hud::ShowTileAsFriend(uint32_t index, bool friendly)
{
    if (!Ready())
        return;
    const UiMovieValue values[2] = {UiMovieValue(index), UiMovieValue(friendly)};
    // Sent at once, unlike the pending tile values.
    Call("_root.ShowTileAsFriend", values, 2);
}

void Hud::SetMoveIndicatorVisible(bool visible)
{
    // Indicator setters are deferred to SendIndicator in the same way.
    m_move.visible = visible;
    m_move.visibilityPending = true;
}

void Hud::SetMoveIndicatorType(uint32_t type)
{
    m_move.type = type;
    m_move.typePending = true;
}

void Hud::SetMoveIndicatorNumUnits(uint32_t units)
{
    m_move.amount = units;
    m_move.amountPending = true;
}

void Hud::SetBuildWalkerIndicatorVisible(bool visible)
{
    m_buildWalker.visible = visible;
    m_buildWalker.visibilityPending = true;
}

void Hud::SetBuildWalkerIndicatorAmount(uint32_t amount)
{
    m_buildWalker.amount = amount;
    m_buildWalker.amountPending = true;
}

void Hud::SetBuildAmmoIndicatorVisible(bool visible)
{
    m_buildAmmo.visible = visible;
    m_buildAmmo.visibilityPending = true;
}

void Hud::SetBuildAmmoIndicatorAmount(uint32_t amount)
{
    m_buildAmmo.amount = amount;
    m_buildAmmo.amountPending = true;
}

void Hud::ConnectButtonReleased(const SharedPtr<ButtonListener>& listener)
{
    m_signals.released.Connect(listener);
}

void Hud::DisconnectButtonReleased(const SharedPtr<ButtonListener>& listener)
{
    m_signals.released.Disconnect(listener);
}

void Hud::SetBuildMenu(BuildMenu* menu)
{
    if (menu == nullptr)
    {
        // menu is cleared before disconnecting, so an emission already holding the forwarder does
        // nothing.
        if (m_buildMenuForwarder)
        {
            m_buildMenuForwarder->menu = nullptr;
            m_signals.rolledOver.Disconnect(m_buildMenuForwarder);
        }
        if (m_buildMenuOutForwarder)
        {
            m_buildMenuOutForwarder->menu = nullptr;
            m_signals.rolledOut.Disconnect(m_buildMenuOutForwarder);
        }
        return;
    }
    // Both forwarders are created together on the first non-null menu and reused for every later
    // menu.
    if (!m_buildMenuForwarder)
    {
        m_buildMenuForwarder = SharedPtr<BuildMenuForwarder>(new BuildMenuForwarder(true));
        m_buildMenuOutForwarder = SharedPtr<BuildMenuForwarder>(new BuildMenuForwarder(false));
    }
    // Disconnecting first lets this run again with a new menu, and the connects below are not
    // added on top of earlier ones.
    m_signals.rolledOver.Disconnect(m_buildMenuForwarder);
    m_signals.rolledOut.Disconnect(m_buildMenuOutForwarder);
    m_buildMenuForwarder->menu = menu;
    m_buildMenuOutForwarder->menu = menu;
    m_buildMenuForwarder->hud = this;
    m_buildMenuOutForwarder->hud = this;
    m_signals.rolledOver.Connect(m_buildMenuForwarder);
    m_signals.rolledOut.Connect(m_buildMenuOutForwarder);
}

void Hud::ReleaseBuildMenu(const BuildMenu* menu)
{
    // Only the menu currently set can detach itself; a release of another menu leaves the
    // forwarders in place.
    if (m_buildMenuForwarder && m_buildMenuForwarder->menu == menu)
        SetBuildMenu(nullptr);
}

void Hud::SendIndicator(HudIndicator& indicator, const char* visibility, const char* type, const char* amount)
{
    if (indicator.visibilityPending)
    {
        const UiMovieValue value(indicator.visible);
        Call(visibility, &value, 1);
        indicator.visibilityPending = false;
    }
    // The walker and ammo indicators pass a null type path, so their type is never sent.
    if (type != nullptr && indicator.typePending)
    {
        const UiMovieValue value(indicator.type);
        Call(type, &value, 1);
        indicator.typePending = false;
    }
    if (indicator.amountPending)
    {
        const UiMovieValue value(indicator.amount);
        Call(amount, &value, 1);
        indicator.amountPending = false;
    }
}

void Hud::Update(GameContext& context)
{
    MatchFacade* match = context.GetMatch();
    if (!Ready() || match == nullptr)
        return;

    const Player* current = match->GetPlayer(match->GetCurrentPlayer());
    // -1 when there is no current player or it has no move source, matching the value Init sent.
    const int32_t source = current != nullptr && current->HasMoveSource()
                               ? static_cast<int32_t>(current->GetMoveSourceConst()->GetIndex())
                               : -1;
    if (source != m_sourceTileShown)
    {
        m_sourceTileShown = source;
        const UiMovieValue value(source);
        Call("_root.SetSourceTileID", &value, 1);
    }

    SendIndicator(m_move, "_root.SetMoveIndicatorVisibility", "_root.SetMoveIndicatorType",
                  "_root.SetMoveIndicatorNumUnits");
    SendIndicator(m_buildWalker, "_root.SetBuildWalkerIndicatorVisibility", nullptr,
                  "_root.SetBuildWalkerIndicatorAmount");
    SendIndicator(m_buildAmmo, "_root.SetBuildAmmoIndicatorVisibility", nullptr,
                  "_root.SetBuildAmmoIndicatorAmount");

    for (const SharedPtr<HudTileInfo>& pointer : m_tiles)
    {
        HudTileInfo& record = *pointer;
        // Sends the tile index with the value only when that field is pending, then clears its
        // flag.
        const auto send = [this, &record](bool& pending, const char* path, const UiMovieValue& value)
        {
            if (!pending)
                return;
            const UiMovieValue values[2] = {UiMovieValue(record.tileIndex), value};
            Call(path, values, 2);
            pending = false;
        };
        send(record.activeSoldiersPending, "_root.SetNumActiveSoldiers", UiMovieValue(record.activeSoldiers));
        send(record.totalSoldiersPending, "_root.SetNumTotalSoldiers", UiMovieValue(record.totalSoldiers));
        send(record.activeShellsPending, "_root.SetNumActiveShells", UiMovieValue(record.activeShells));
        send(record.totalShellsPending, "_root.SetNumTotalShells", UiMovieValue(record.totalShells));
        send(record.tileInfoPending, "_root.SetTileInfoVisibility", UiMovieValue(record.tileInfoVisible));
        send(record.cannonInfoPending, "_root.SetCannonInfoVisibility",
             UiMovieValue(record.cannonInfoVisible));
    }

    // The turn start runs after this frame's tile values are sent and before positions and panels
    // are refreshed.
    if (!m_turnShown)
        StartTurn(context);
    if (context.GetGameMode() == kGameModeTutorial)
        UpdateArrowPosition(context);
    UpdatePositions(context);
    UpdatePlayerPanels(*match);
    UpdateActionFrame(*match);
}

void Hud::StartTurn(GameContext& context)
{
    MatchFacade& match = *context.GetMatch();
    const Player* player = match.GetPlayer(m_currentPlayer);
    const bool local = player != nullptr && player->IsLocal();
    // Turns of non-local players keep the last local viewer, so "friend" colouring stays from that
    // player's side.
    if (local)
        m_viewingPlayer = m_currentPlayer;
    if (context.GetGameMode() == kGameModeTutorial)
        Set("_root.tutorialPanel._visible", UiMovieValue(local));

    const UiMovieValue currentValue(m_currentPlayer);
    Call("_root.SetCurrentPlayer", &currentValue, 1);

    const MapGrid* grid = match.GetMapGrid();
    // Only owned tiles are updated; unowned tiles keep whatever the movie last showed.
    for (const SharedPtr<HudTileInfo>& record : m_tiles)
    {
        const Tile* tile = grid != nullptr ? grid->TileByIndex(record->tileIndex) : nullptr;
        if (tile == nullptr || !tile->IsOwned())
            continue;
        const UiMovieValue friendValues[2] = {
            UiMovieValue(record->tileIndex),
            UiMovieValue(tile->GetOwner() == static_cast<int32_t>(m_viewingPlayer))};
        Call("_root.ShowTileAsFriend", friendValues, 2);
        const UiMovieValue activeValues[2] = {
            UiMovieValue(record->tileIndex),
            UiMovieValue(tile->GetOwner() == static_cast<int32_t>(m_currentPlayer))};
        Call("_root.ShowTileActiveNumbers", activeValues, 2);
    }

    if (player != nullptr)
    {
        // The cache has four entries; a higher index is still sent but not cached.
        if (m_currentPlayer < 4)
        {
            m_players[m_currentPlayer].taxisAvailable = player->GetTaxisAvailable();
            m_players[m_currentPlayer].taxisOwned = Unsigned(player->GetTaxis());
        }
        const UiMovieValue taxis[3] = {UiMovieValue(m_currentPlayer),
                                       UiMovieValue(player->GetTaxisAvailable()),
                                       UiMovieValue(player->GetTaxis())};
        Call("_root.SetNumTaxis", taxis, 3);
        const UiMovieValue money[2] = {UiMovieValue(m_currentPlayer), UiMovieValue(player->GetCredits())};
        Call("_root.SetPlayerMoney", money, 2);
    }
    m_turnShown = true;
}

bool Hud::Place(const Tile& tile, const Vector3& offset, float& x, float& y) const
{
    float u = 0.0f;
    float v = 0.0f;
    // Fails without a scene, without a movie, or when the tile does not project, and leaves x and
    // y untouched.
    if (m_scene == nullptr || !m_movie || !m_scene->ProjectTile(tile, offset, u, v))
        return false;
    const UiFrameRect frame = m_movie->GetVisibleFrameRect();
    // The projection is a fraction of the visible frame, e.g. u 0.5 with left 0 and right 800
    // gives x 400.
    x = u * (frame.right - frame.left) + frame.left;
    y = v * (frame.bottom - frame.top) + frame.top;
    return true;
}

void Hud::PlaceIndicator(const HudIndicator& indicator, const Vector3& offset, const char* path)
{
    float x = 0.0f;
    float y = 0.0f;
    // Indicators with no tile, or whose tile is no longer present, are not moved this frame.
    if (indicator.tile == nullptr || indicator.tile->GetState() != kTileStatePresent ||
        !Place(*indicator.tile, offset, x, y))
        return;
    const UiMovieValue values[2] = {UiMovieValue(static_cast<double>(x)),
                                    UiMovieValue(static_cast<double>(y))};
    Call(path, values, 2);
}

void Hud::UpdatePositions(GameContext& context)
{
    const MapGrid* grid = context.GetMatch()->GetMapGrid();
    if (grid == nullptr || !m_movie)
        return;
    // The parallel arrays are rebuilt each frame from tiles that currently have walkers.
    m_positionIndices.Clear();
    m_positionX.Clear();
    m_positionY.Clear();
    for (const SharedPtr<HudTileInfo>& pointer : m_tiles)
    {
        HudTileInfo& record = *pointer;
        const Tile* tile = grid->TileByIndex(record.tileIndex);
        if (tile == nullptr)
            continue;
        const bool soldiers = tile->GetTotalSoldiers() > 0;
        const bool cannon = tile->HasCannon();
        // Tiles with no walkers, no cannon and no harvest info get no position this frame.
        if (!soldiers && !cannon && !record.harvestShown)
            continue;
        float x = 0.0f;
        float y = 0.0f;
        if (record.harvestShown && Place(*tile, Vector3(), x, y))
        {
            const UiMovieValue values[3] = {UiMovieValue(record.tileIndex),
                                            UiMovieValue(static_cast<double>(x)),
                                            UiMovieValue(static_cast<double>(y))};
            UiMovieValue result;
            m_movie->Invoke("_root.SetHarvestInfoPosition", values, 3, &result);
            // A Boolean true from the movie means the harvest info is finished, so the tile stops
            // being placed.
            if (result.GetType() == UiMovieValueType::Boolean && result.GetBool())
                record.harvestShown = false;
        }
        if (soldiers && Place(*tile, m_soldierInfoOffset, x, y))
        {
            m_positionIndices.PushBack(static_cast<int32_t>(record.tileIndex));
            m_positionX.PushBack(x);
            m_positionY.PushBack(y);
        }
        if (cannon && Place(*tile, m_cannonInfoOffset, x, y))
        {
            const UiMovieValue values[3] = {UiMovieValue(record.tileIndex),
                                            UiMovieValue(static_cast<double>(x)),
                                            UiMovieValue(static_cast<double>(y))};
            Call("_root.SetCannonInfoPosition", values, 3);
        }
    }
    // The three arrays share one count and order; SetSoldierInfoPositions reads that many entries.
    const uint32_t count = static_cast<uint32_t>(m_positionIndices.Size());
    m_movie->SetVariableArray("tilesIndices", m_positionIndices.Data(), count);
    m_movie->SetVariableArray("tilePosX", m_positionX.Data(), count);
    m_movie->SetVariableArray("tilePosY", m_positionY.Data(), count);
    const UiMovieValue countValue(count);
    Call("SetSoldierInfoPositions", &countValue, 1);

    PlaceIndicator(m_move, m_moveInfoOffset, "_root.SetMoveIndicatorPosition");
    PlaceIndicator(m_buildWalker, m_moveInfoOffset, "_root.SetBuildWalkerIndicatorPosition");
    PlaceIndicator(m_buildAmmo, m_cannonInfoOffset, "_root.SetBuildAmmoIndicatorPosition");
}

void Hud::UpdatePlayerPanels(MatchFacade& match)
{
    const uint32_t playerCount = match.GetPlayerCount();
    // At most four panels are refreshed, matching the four cache entries.
    for (uint32_t index = 0; index < playerCount && index < 4; ++index)
    {
        const Player* player = match.GetPlayer(index);
        if (player == nullptr)
            continue;
        PlayerCache& cache = m_players[index];
        const uint32_t credits = Unsigned(player->GetCredits());
        if (credits != cache.credits)
        {
            cache.credits = credits;
            const UiMovieValue money[2] = {UiMovieValue(index), UiMovieValue(credits)};
            Call("_root.SetPlayerMoney", money, 2);
        }
        const uint32_t available = player->GetTaxisAvailable();
        const uint32_t owned = Unsigned(player->GetTaxis());
        if (available != cache.taxisAvailable || owned != cache.taxisOwned)
        {
            cache.taxisAvailable = available;
            cache.taxisOwned = owned;
            const UiMovieValue taxis[3] = {UiMovieValue(index), UiMovieValue(available), UiMovieValue(owned)};
            Call("_root.SetNumTaxis", taxis, 3);
        }
    }
}

// Maps a build-menu reason to its error label. A negative reason gives "", 0 gives the empty first
// entry, 1 to 12 give a label, and anything above 12 gives null, which UpdateActionFrame sends as
// an empty value.
const char* Hud::ReasonLabel(int32_t reason)
{
    static const char* const kLabels[] = {
        "",
        "Label_ErrorActiveArmoryRequired",
        "Label_ErrorActiveHarvesterRequired",
        "Label_ErrorActiveCannonRequired",
        "Label_ErrorActiveAmmoRequired",
        "Label_ErrorActiveWalkerRequired",
        "Label_ErrorFreeTileRequired",
        "Label_ErrorTileCapacityReached",
        "Label_ErrorInsufficientFunds",
        "Label_ErrorArmoryProductionCapacityReached",
        "Label_ErrorCarrierLimitReached",
        "Label_ErrorCannonCapacityReached",
        "Label_ErrorNotAvailableInTutorial",
    };
    if (reason < 0)
        return "";
    return reason <= 12 ? kLabels[reason] : nullptr;
}

void Hud::UpdateActionFrame(MatchFacade& match)
{
    const BuildMenu& menu = match.GetBuildMenu();
    // Visibility follows IsActive, while activation below follows IsOpened, so the two can differ.
    if (menu.IsActive() != m_actionFrameShown)
    {
        m_actionFrameShown = menu.IsActive();
        const UiMovieValue value(m_actionFrameShown);
        Call("_root.actionFrame.SetVisibility", &value, 1);
    }
    if (!menu.IsOpened())
    {
        if (m_actionFrameActive)
        {
            Call("_root.actionFrame.Deactivate");
            m_actionFrameActive = false;
        }
        return;
    }
    if (!m_actionFrameActive)
    {
        Call("_root.actionFrame.Activate");
        m_actionFrameActive = true;
    }
    const uint32_t selected = static_cast<uint32_t>(menu.GetSelectedButton());
    // Resent only when the selected button changes; a new reason for the same button is not shown.
    if (selected != m_highlightedButtonShown)
    {
        const char* label = ReasonLabel(menu.GetSelectedReason());
        const UiMovieValue values[2] = {UiMovieValue(menu.GetSelectedButton()),
                                        label != nullptr ? UiMovieValue(label) : UiMovieValue()};
        Call("_root.actionFrame.SetHighlight", values, 2);
        m_highlightedButtonShown = selected;
    }
    for (uint32_t item = 0; item < BuildMenu::kItemCount; ++item)
    {
        // Any non-zero button state counts as active.
        const bool activity = menu.GetButtonState(item) != 0;
        if (activity == m_itemActivityShown[item])
            continue;
        m_itemActivityShown[item] = activity;
        const UiMovieValue values[2] = {UiMovieValue(item), UiMovieValue(activity)};
        Call("_root.actionFrame.SetItemActivity", values, 2);
    }
    const uint32_t page = static_cast<uint32_t>(menu.GetPage());
    // The page is sent only when it changes from the last one shown.
    if (page != m_pageShown)
    {
        m_pageShown = page;
        const UiMovieValue value(page);
        Call("_root.actionFrame.SetCurrentModeHighlight", &value, 1);
    }
}
