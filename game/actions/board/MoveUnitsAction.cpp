/*
 * Moves a player's soldiers from his move source to his move target, either walking along an arc
 * or carried by a taxi. Start reads the source, target and count from the player, checks them when
 * the context checks commands, and then sets up one of three paths: a taxi the view flies itself,
 * a taxi timed by the three legs LaunchTaxi returns, or the walkers' arc. Whichever path is taken,
 * DepartSource takes the soldiers off the source and ArriveAtTarget changes the target and reports
 * the move. For a taxi the view flies, the view's callbacks and UpdateFlyingTaxi share the
 * m_pickedUp and m_droppedOff flags, so each of those two steps runs once. While that taxi flies,
 * the camera of a local current mover is driven through eased glides built by StartCameraMove and
 * stepped by StepCameraMove.
 */
#include "game/actions/board/MoveUnitsAction.h"

#include <algorithm>
#include <cmath>

#include "Core/String.h"
#include "Core/StringId.h"
#include "Math/NumericFunctions.h"
#include "game/actions/board/BoardCommandChecks.h"
#include "game/actions/board/BoardSteps.h"
#include "game/actions/services/ActionParticles.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

namespace
{
// The taxi's flying sound swells in over its first seconds; the walkers'
// steps die away quickly once they have arrived.
constexpr float kTaxiSoundFadeIn = 2.0f;
constexpr float kWalkerSoundFadeOut = 0.3f;
} // namespace

void MoveUnitsAction::Start()
{
    if (FinishWithoutBoard())
        return;
    // When TryAcquireExclusive fails, only an action with a parent goes on; an action without one
    // returns here without starting.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    MatchFacade& match = Match();
    const int32_t playerId = m_event.GetPlayerId();
    // A negative player id gives no player. Holds is then false and the event is skipped.
    Player* player = playerId >= 0 ? match.GetPlayer(static_cast<uint32_t>(playerId)) : nullptr;
    const Tile* source = player != nullptr ? player->GetMoveSource() : nullptr;
    const Tile* target = player != nullptr ? player->GetMoveTarget() : nullptr;
    const uint32_t count = player != nullptr ? player->GetMoveCount() : 0;
    // A move needs two distinct tiles and at least one soldier. MayMove runs only when the context
    // checks commands, so an unchecked command can ask for more soldiers than the source has.
    bool holds = source != nullptr && target != nullptr && source != target && count > 0;
    if (holds && AreCommandsChecked(*GetContext()))
        holds = MayMove(match, playerId, source, target, count, m_byTaxi);
    if (!holds)
    {
        Skip(m_event, match.GetCurrentPlayer());
        return;
    }
    // Only tile indices are kept. Every later step looks the tiles up again through TileAt.
    m_player = static_cast<uint32_t>(playerId);
    m_source = source->GetIndex();
    m_target = target->GetIndex();
    m_count = count;
    // The listener hears of the order before any soldier moves.
    GetContext()->GetListener()->OnUnitsMoveOrdered(m_source, m_target, m_byTaxi);
    if (m_byTaxi)
    {
        // The taxi is used up.
        player->SetTaxisAvailable(SaturatingSubtract(player->GetTaxisAvailable(), 1));
        player->SetTaxis(static_cast<int64_t>(player->GetTaxis()) - 1);
        // The action owns the listener, and the view gets only a weak pointer to it. The view's
        // callbacks therefore reach the action only while m_taxiCalls holds the listener.
        m_taxiCalls = SharedPtr<TaxiCalls>(new TaxiCalls(*this));
        m_taxi = View().StartTaxiFlight(*source, *target, m_player, WeakPtr<TaxiFlightListener>(m_taxiCalls));
        // A nonzero id means the view flies the taxi itself. With 0, the action times the taxi's
        // legs itself.
        if (m_taxi != 0)
        {
            // Every highlight goes off while the taxi flies; the camera of a
            // local mover glides over the source first, from where it is.
            SetAllHighlightLocks(false);
            // This is the rig's distance from the camera point over the source. Phase 0 of
            // FollowTaxiWithCamera eases it down to 0.
            Vector3 offset = View().GetCameraRigPosition() -
                             View().GetCameraViewPoint(View().GetTileAnchorPosition(*source));
            m_cameraStartDistance = std::sqrt(Dot(offset, offset));
            // A negative faction uses 4 for the sound prefix.
            const uint32_t faction =
                player->GetFaction() >= 0 ? static_cast<uint32_t>(player->GetFaction()) : 4u;
            m_taxiSound = Services().audio->PlayLoop1D(
                StringId(String::ConcatCString(String(FactionNamePrefix(faction)), "_taxi_fly").CStr()),
                kTaxiSoundFadeIn);
        }
        else
        {
            // The legs come in x, y, z order: to the pickup, on to the drop-off, and away. Update
            // indexes them by m_taxiState.
            const Vector3 legs = View().LaunchTaxi(*source, *target, m_player);
            m_legs[0] = legs.x;
            m_legs[1] = legs.y;
            m_legs[2] = legs.z;
        }
    }
    else
    {
        m_path = ParabolicPath(View().GetTileAnchorPosition(*source), View().GetTileAnchorPosition(*target),
                               SoldierProperties::GetMoveParabolaHeight());
        // Walkers leave the source at once. A taxi's soldiers leave only at the pickup.
        DepartSource();
        if (m_path.IsUsable() && Services().particles != nullptr)
            Services().particles->StartWalkerTrail(m_path.GetPoint(0.0f));
        // The sound starts at the arc's start, and Update then moves it along the arc.
        m_walkerSound = Services().audio->Play3D(StringId("unit_transition"), m_path.GetPoint(0.0f));
    }
    // These are the ends of FollowTaxi's glide for a timed taxi.
    m_glideStart = View().GetTileAnchorPosition(*source);
    m_glideEnd = View().GetTileAnchorPosition(*target);
    m_timer.SetRunning(true);
    Services().hud->SetMoveIndicatorVisible(false);
    SetStarted(true);
}

void MoveUnitsAction::Update()
{
    m_timer.Update();
    const float elapsed = m_timer.GetElapsed();
    if (!m_byTaxi)
    {
        View().UpdateCameraControl(3);
        const float duration = SoldierProperties::GetMoveDuration();
        // For example, with a 2 s duration and 0.5 s elapsed, t is 0.25. A zero or negative
        // duration gives t = 1, and the walkers arrive on the first update.
        const float t = duration > 0.0f ? std::fmin(elapsed / duration, 1.0f) : 1.0f;
        EmitTrail(t);
        // The walkers' steps are heard where their trail is.
        Services().audio->SetPosition(m_walkerSound, m_path.GetPoint(t));
        if (duration > 0.0f && elapsed < duration)
            return;
        Services().audio->FadeOut(m_walkerSound, kWalkerSoundFadeOut);
        if (Services().particles != nullptr)
            Services().particles->StopWalkerTrail();
        // Arrival and Finish happen in the same frame the walk ends.
        ArriveAtTarget();
        Finish();
        return;
    }
    if (m_taxi != 0)
    {
        UpdateFlyingTaxi();
        return;
    }
    // From here on the taxi is timed by m_legs: kToPickup leads to the departure, kToDropOff to
    // the arrival, and kAway to kGone, which finishes on the next update.
    View().UpdateCameraControl(IsCurrentPlayerLocal() ? 2 : 3);
    if (m_taxiState == kGone)
    {
        Finish();
        return;
    }
    if (m_taxiState == kToDropOff && IsCurrentPlayerLocal() && m_player == Match().GetCurrentPlayer())
        FollowTaxi(elapsed);
    // kGone has already returned above, so the index here is always 0, 1 or 2.
    if (elapsed < m_legs[m_taxiState])
        return;
    // Each leg is timed from its own start. For example, with legs {1.5, 3, 2} the soldiers leave
    // at 1.5 s, arrive 3 s later, and the taxi is gone 2 s after that.
    m_timer.SetElapsed(0.0f);
    if (m_taxiState == kToPickup)
    {
        DepartSource();
        m_taxiState = kToDropOff;
    }
    else if (m_taxiState == kToDropOff)
    {
        ArriveAtTarget();
        RestoreSelection();
        m_taxiState = kAway;
        // The player may act again while the taxi flies away.
        SetNonBlocking(true);
        // The action keeps updating after Complete, until the away leg is over.
        Complete();
    }
    else
    {
        m_taxiState = kGone;
    }
}

void MoveUnitsAction::UpdateFlyingTaxi()
{
    TaxiFlight flight;
    // The view lets a taxi go once it has flown far enough away.
    if (!View().GetTaxiFlight(m_taxi, flight) || flight.phase >= 5)
    {
        // A flight that ended without its landings still moves the soldiers:
        // the board's change never depends on what the view played.
        OnTaxiPickup();
        OnTaxiDropOff();
        Finish();
        return;
    }
    // StepCameraMove reads this clock, which StartCameraMove and SetCameraMoveTime reset.
    m_cameraClock += FrameDelta();
    if (!m_followDone && IsCurrentPlayerLocal() && m_player == Match().GetCurrentPlayer())
    {
        FollowTaxiWithCamera(flight);
        View().UpdateCameraControl(2);
    }
    else
    {
        View().UpdateCameraControl(3);
    }
    // This is stored after the camera step, so FollowTaxiWithCamera sees a change of phase as a
    // first frame. Its initial 5 makes the first phase seen count as one too.
    m_previousPhase = flight.phase;
    // The player may act again while the taxi flies away.
    if (flight.phase == 4 && !IsCompleted())
    {
        SetNonBlocking(true);
        Complete();
    }
}

void MoveUnitsAction::OnTaxiPickup()
{
    // The flag lets the view's call and the fallback in UpdateFlyingTaxi take the soldiers off the
    // source only once.
    if (m_pickedUp)
        return;
    m_pickedUp = true;
    DepartSource();
    const Tile& source = *TileAt(m_source);
    View().PlayTileEffect(source, StringId("Taxi_Pickup"), OwnerFaction(Match(), source));
}

void MoveUnitsAction::OnTaxiDropOff()
{
    // Soldiers that were never picked up are not dropped.
    if (m_droppedOff || !m_pickedUp)
        return;
    m_droppedOff = true;
    ArriveAtTarget();
    // The highlights the flight turned off show again, the selection's with
    // them.
    SetAllHighlightLocks(true);
    RestoreSelection();
    // The taxi's loop fades over 3.5 s from the drop-off.
    Services().audio->FadeOut(m_taxiSound, 3.5f);
}

void MoveUnitsAction::FollowTaxiWithCamera(const TaxiFlight& flight)
{
    WorldView& view = View();
    // Any running glide is stepped first; a case below may then start a new one.
    StepCameraMove();
    const bool firstFrame = flight.phase != m_previousPhase;
    switch (flight.phase)
    {
    // Phase 0 keeps the rig's direction from the point over the source and sets only its distance,
    // eased from m_cameraStartDistance to 0. The pull stops after 1 s of glide time.
    case 0:
    {
        m_approachGlide += FrameDelta();
        if (m_approachGlide > 1.0f)
            break;
        const Vector3 over = view.GetCameraViewPoint(view.GetTileAnchorPosition(*TileAt(m_source)));
        const Vector3 away = view.GetCameraRigPosition() - over;
        const float length = std::sqrt(Dot(away, away));
        // At zero length the rig is already over the source, and there is no direction to scale.
        if (length > 0.0f)
            view.SetCameraRigPosition(
                over + away * (EaseInOut(m_cameraStartDistance, 0.0f, m_approachGlide, 3.0f) / length));
        break;
    }
    case 1:
        // On the phase's first frame, a glide starts from over the source to over the pickup's
        // end. Its clock is set to the pickup time, so the glide starts where the animation
        // already is.
        if (firstFrame)
            StartLandingGlide(view.GetCameraViewPoint(view.GetTileAnchorPosition(*TileAt(m_source))),
                              view.GetCameraViewPoint(flight.pickupEnd), flight.approachVelocity,
                              flight.pickupTime);
        break;
    case 2:
        // The camera rides with the taxi.
        view.SetCameraRigPosition(view.GetCameraViewPoint(flight.position));
        break;
    default:
        // Phase 3 starts the glide from over the landing to over the target. Phases 3 and above
        // share this branch until that glide stops.
        if (flight.phase == 3 && firstFrame)
            StartLandingGlide(view.GetCameraViewPoint(flight.landing),
                              view.GetCameraViewPoint(view.GetTileAnchorPosition(*TileAt(m_target))),
                              flight.departureVelocity, flight.dropOffTime);
        // The player has the camera again once the last glide has come to
        // rest.
        if (!m_cameraMove.active)
            m_followDone = true;
        break;
    }
}

void MoveUnitsAction::StartLandingGlide(const Vector3& a, const Vector3& b, const Vector3& velocity,
                                        float animationTime)
{
    // Only the horizontal speed counts.
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    const Vector3 hop = b - a;
    const float length = std::sqrt(Dot(hop, hop));
    // For example, at speed 10 half a second covers 5: a hop of 3 lasts 0.6 s and a hop of 8 lasts
    // 1 s. A speed of 0 always gives 1 s.
    const float duration = length < speed * 0.5f ? length / (speed * 0.5f) : 1.0f;
    // The end speed is 0, so the glide comes to rest at b.
    StartCameraMove(duration, speed, 0.0f, a, b);
    SetCameraMoveTime(animationTime);
}

void MoveUnitsAction::StartCameraMove(float duration, float startSpeed, float endSpeed, const Vector3& start,
                                      const Vector3& end)
{
    // The clock starts at 0 unless SetCameraMoveTime then moves it.
    m_cameraClock = 0.0f;
    m_cameraMove.duration = duration;
    m_cameraMove.startSpeed = startSpeed;
    m_cameraMove.endSpeed = endSpeed;
    m_cameraMove.start = start;
    m_cameraMove.end = end;
    m_cameraMove.active = true;
}

void MoveUnitsAction::SetCameraMoveTime(float seconds)
{
    m_cameraClock = seconds;
    // The rig is placed at once for the new time, not on the next frame.
    StepCameraMove();
}

bool MoveUnitsAction::StepCameraMove()
{
    if (!m_cameraMove.active)
        return false;
    // Clamping to the duration keeps the glide's last position once its time is up.
    const float t = std::fmin(m_cameraClock, m_cameraMove.duration);
    // The direction is horizontal, so the rig keeps the start's height for the whole glide.
    const Vector3 direction{m_cameraMove.end.x - m_cameraMove.start.x, 0.0f,
                            m_cameraMove.end.z - m_cameraMove.start.z};
    const float length = std::sqrt(Dot(direction, direction));
    const float distance =
        CameraMoveDistance(t, m_cameraMove.duration, m_cameraMove.startSpeed, m_cameraMove.endSpeed, length);
    Vector3 rig = m_cameraMove.start;
    if (length > 0.0f)
        rig = rig + direction * (distance / length);
    View().SetCameraRigPosition(rig);
    if (t >= m_cameraMove.duration)
        m_cameraMove.active = false;
    // The return value is whether the glide is still running after this step.
    return m_cameraMove.active;
}

void MoveUnitsAction::SetAllHighlightLocks(bool locked)
{
    const MapGrid* grid = Match().GetMapGrid();
    // A missing grid leaves the loop empty. Only present tiles are touched.
    for (uint32_t i = 0; grid != nullptr && i < grid->GetTileCount(); ++i)
    {
        const Tile* tile = grid->TileByIndex(i);
        if (tile != nullptr && tile->GetState() == kTileStatePresent)
            View().SetHighlightLock(*tile, locked);
    }
}

void MoveUnitsAction::EmitTrail(float t)
{
    if (m_path.IsUsable() && Services().particles != nullptr)
        Services().particles->EmitWalkerTrail(m_path.GetPoint(t));
}

void MoveUnitsAction::FollowTaxi(float elapsed)
{
    Vector3 direction = m_glideEnd - m_glideStart;
    direction.y = 0.0f;
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // The rig covers the drop-off leg's distance in that leg's time, slowing from the taxi's speed
    // to 0.
    const float distance =
        CameraMoveDistance(elapsed, m_legs[kToDropOff], TaxiProperties::GetTaxiSpeed(), 0.0f, length);
    Vector3 rig = m_glideStart;
    if (length > 0.0f)
    {
        rig.x += direction.x / length * distance;
        rig.z += direction.z / length * distance;
    }
    View().SetCameraRigPosition(rig);
}

void MoveUnitsAction::DepartSource()
{
    Tile& source = *TileAt(m_source);
    // Only soldiers that are there can leave (an unchecked command may ask for
    // more).
    m_count = std::min(m_count, source.GetTotalSoldiers());
    // Active soldiers can be fewer than the count. For example, with total 5, active 3 and count
    // 4, active becomes 0 and total becomes 1.
    source.SetActiveSoldiers(SaturatingSubtract(source.GetActiveSoldiers(), m_count));
    source.SetTotalSoldiers(SaturatingSubtract(source.GetTotalSoldiers(), m_count));
    ShowSoldiers(source);
    View().UpdateWalkerModel(source);
}

void MoveUnitsAction::PlayJingle(bool won)
{
    const float volume = m_byTaxi ? TaxiProperties::GetTaxiTransitionVolume()
                                  : SoldierProperties::GetSoldierTransitionVolume();
    // A lost fight plays one common sound. A won move plays the mover's faction sound, with 4 used
    // for a negative faction.
    if (!won)
    {
        Services().audio->Play1D(StringId("transition_lose"), volume);
        return;
    }
    const Player* mover = Match().GetPlayer(m_player);
    const uint32_t faction =
        mover != nullptr && mover->GetFaction() >= 0 ? static_cast<uint32_t>(mover->GetFaction()) : 4u;
    Services().audio->Play1D(
        StringId(String::ConcatCString(String(FactionNamePrefix(faction)), "_transition").CStr()), volume);
}

void MoveUnitsAction::ArriveAtTarget()
{
    GameContext& context = *GetContext();
    MatchFacade& match = Match();
    // The mover and the target tile are dereferenced unchecked. Both must exist at arrival.
    Player& mover = *match.GetPlayer(m_player);
    Tile& target = *TileAt(m_target);
    // localMover concerns the mover's own HUD indicator; localCurrent is what ShowTileAsFriend is
    // given.
    const bool localMover = mover.IsLocal();
    const bool localCurrent = IsCurrentPlayerLocal();
    const uint32_t faction = mover.GetFaction() >= 0 ? static_cast<uint32_t>(mover.GetFaction()) : 4u;
    const String shake = String::ConcatCString(String(FactionNamePrefix(faction)), "_camshake_takeover");
    WorldView& view = View();
    ActionHud& hud = *Services().hud;
    if (target.GetState() != kTileStatePresent)
    {
        // The target went while they were under way: they are lost with it.
    }
    else if (!target.IsOwned())
    {
        ShakeCamera(shake.CStr());
        target.SetOwner(static_cast<int32_t>(m_player));
        view.RebuildTile(target);
        view.PlayTileEffect(target, StringId("TileTakeover"), faction);
        if (localMover)
            view.SetHudIndicator(1, 2);
        target.SetTotalSoldiers(m_count);
        target.SetActiveSoldiers(std::min(target.GetActiveSoldiers(), m_count));
        hud.ShowTileAsFriend(target.GetIndex(), localCurrent);
        hud.SetTileInfoVisible(target.GetIndex(), true);
        ShowSoldiers(target);
        view.UpdateWalkerModel(target);
        PlayJingle(true);
    }
    else if (target.GetOwner() == static_cast<int32_t>(m_player))
    {
        // The newcomers are not active before the next turn.
        target.SetTotalSoldiers(target.GetTotalSoldiers() + m_count);
        ShowSoldiers(target);
        // Soldiers a taxi drops are heard at the listener, as loud as the
        // taxi's jingles; those who walk in, at the tile.
        if (m_byTaxi)
            Services().audio->Play3DAtListener(StringId("unit_move"),
                                               TaxiProperties::GetTaxiTransitionVolume());
        else
            Services().audio->Play3D(StringId("unit_move"), view.GetTileAnchorPosition(target));
        view.UpdateWalkerModel(target);
        if (m_byTaxi)
            view.PlayTileEffect(target, StringId("Taxi_Dropoff"), faction);
    }
    else
    {
        // Defenders who hold keep the survivors, all of them active. Attackers who win own the
        // tile with their survivors, none of them active, and its barrack, cannon (with its
        // shells) and harvester are switched off.
        const BattleResult battle = ResolveBattle(m_count, target.GetTotalSoldiers());
        if (battle.outcome == kDefendersHold)
        {
            target.SetTotalSoldiers(battle.defendersLeft);
            target.SetActiveSoldiers(battle.defendersLeft);
            ShowSoldiers(target);
            view.UpdateWalkerModel(target);
        }
        else
        {
            ShakeCamera(shake.CStr());
            target.SetActiveSoldiers(0);
            target.SetTotalSoldiers(battle.attackersLeft);
            target.SetOwner(static_cast<int32_t>(m_player));
            ShowSoldiers(target);
            hud.ShowTileAsFriend(target.GetIndex(), localCurrent);
            if (target.HasBarrack())
                target.SetBarrackActive(false);
            if (target.HasCannon())
            {
                target.SetCannonActive(false);
                target.SetActiveShells(0);
                hud.SetTileActiveShells(target.GetIndex(), 0);
            }
            if (target.HasHarvester())
                target.SetHarvesterActive(false);
            view.RebuildTile(target);
            view.PlayTileEffect(target, StringId("TileTakeover"), faction);
        }
        // Eliminations are checked before the jingle, so IsGameOver already sees the outcome of
        // this battle.
        CheckEliminations(context, this);
        // No jingle when a person's walk outside the tutorial ends the match.
        const bool jingle = !(IsGameOver(match) && !m_byTaxi && context.GetGameMode() != kGameModeTutorial &&
                              !mover.IsComputer());
        if (battle.outcome == kDefendersHold)
        {
            if (jingle)
                PlayJingle(false);
            if (localMover)
                view.SetHudIndicator(1, 3);
        }
        else
        {
            if (jingle)
                PlayJingle(true);
            // An eliminated mover gets no indicator.
            if (localMover && !IsPlayerEliminated(match, m_player))
                view.SetHudIndicator(1, 2);
        }
    }
    // Every branch reaches this point, including a gone target: the event is reported complete and
    // the player's move count is reset.
    context.OnEventCompleted(m_event);
    mover.SetMoveRequest(1);
    mover.SetMoveCount(0);
    context.GetListener()->OnUnitsMoved(m_source, m_target, m_byTaxi);
}

void MoveUnitsAction::RestoreSelection()
{
    Player& mover = *Match().GetPlayer(m_player);
    Tile& source = *TileAt(m_source);
    // A source with active soldiers left stays selected as the new move target and focus. In every
    // case the move indicator is cleared.
    if (source.GetActiveSoldiers() > 0)
    {
        mover.SetMoveTarget(&source);
        mover.SetFocusTile(&source, mover.GetFocusType());
        View().PlaceFocusIndicator(m_player, source.GetLayers(), 0.0f);
        View().ShowBuildHighlight(source, 7);
    }
    Services().hud->ClearMoveIndicatorTile();
    Services().hud->SetMoveIndicatorType(0);
}
