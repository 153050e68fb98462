/*
 * Keeps the room settings, the map cells' button states and the movie in step while the player
 * picks map, time limit and game type. Map ids come in blocks of twelve per player count:
 * UpdateMapGrid rebuilds the cells when the used-slot count changes, and SelectMapCell turns a
 * cell into an id. The time buttons and the shown time limit both follow HasNoOpenPublicSlot.
 */
#include "game/frontend/GameRoomScreen.h"

#include "game/audio/UiSounds.h"
#include "game/frontend/GameRoomButtons.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/room/GameRoomConstants.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"

using namespace GameRoomConstants;

// GameRoomScreen's match choices: the map grid, the turn-time limit, friendly
// or ranked, and a member's read-only view of them.

void GameRoomScreen::OnMapButton(uint32_t id)
{
    // Compared after selecting, so pressing the selected cell again neither publishes nor plays a
    // sound.
    const int32_t kept = m_settings->mapId;
    // An id below the first map button wraps to a large value and, like an unavailable cell, is
    // refused by SelectMapCell.
    if (!SelectMapCell(id - kRoomButtonFirstMap))
    {
        PlayMenuSound(kSoundCannot);
        return;
    }
    if (m_settings->mapId == kept)
        return;
    if (IsOnline())
        PublishRoom();
    PlayMenuSound(kSoundSetOption);
}

void GameRoomScreen::UpdateMapGrid()
{
    UiMovie& movie = Movie();
    const uint32_t used = m_settings->CountUsedSlots();
    int32_t amount = 0;
    // Only 2-4 used slots give a map amount of 1-3. With fewer slots every cell ends hidden and
    // unavailable, the unlocked list stays empty and mapId is left as it was.
    if (used >= 1 && used <= 4)
        ShowMapCountFrame(movie, used, String("frmMapInfo"));
    if (used >= 2 && used <= 4)
        amount = static_cast<int32_t>(used) - 1;
    for (MapButton& cell : m_mapCells)
    {
        String visible(cell.GetButton().GetName());
        visible.Append("._visible");
        movie.SetVariable(visible.CStr(), UiMovieValue(used > 1));
        cell.SetAvailable(false);
        cell.SetSelected(false);
        cell.Send(movie);
    }
    m_unlockedMaps.Clear();
    if (amount == 0)
        return;
    for (int32_t map : m_host.ListMaps(amount))
        SetMapCell(movie, static_cast<uint32_t>(map), false, String("frmMapInfo"));
    m_unlockedMaps = m_host.ListUnlockedMaps(amount);
    for (int32_t map : m_unlockedMaps)
    {
        // For example map 16 goes to cell 4.
        MapButton& cell = m_mapCells[static_cast<size_t>(map % 12)];
        cell.SetAvailable(true);
        cell.Send(movie);
        SetMapCell(movie, static_cast<uint32_t>(map), true, String("frmMapInfo"));
    }
    // Cell 0's id then replaces this when cell 0 is available; otherwise the first unlocked id
    // stays.
    if (!m_unlockedMaps.IsEmpty())
        m_settings->mapId = m_unlockedMaps[0];
    SelectMapCell(0);
}

bool GameRoomScreen::SelectMapCell(uint32_t cell)
{
    if (cell >= m_mapCells.Size() || !m_mapCells[cell].IsAvailable())
        return false;
    UiMovie& movie = Movie();
    for (MapButton& each : m_mapCells)
    {
        each.SetSelected(false);
        each.Send(movie);
    }
    m_mapCells[cell].SetSelected(true);
    m_mapCells[cell].Send(movie);
    // For example, three used slots and cell 4 give 4 + 12 = 16.
    m_settings->mapId =
        static_cast<int32_t>(cell) + 12 * (static_cast<int32_t>(m_settings->CountUsedSlots()) - 2);
    SetMapInfo(movie, static_cast<uint32_t>(m_settings->mapId));
    return true;
}

void GameRoomScreen::UpdateTimeLimitButtons()
{
    UiMovie& movie = Movie();
    // The time limit can be changed only when every open online slot is occupied.
    const bool changeable = HasNoOpenPublicSlot();
    for (uint32_t i = 0; i < 3; ++i)
    {
        m_timeButtons[i].SetAvailable(changeable);
        // Button i is set when its code from kTimeCodes is the limit; code 1 sets none.
        m_timeButtons[i].MarkSet(kTimeCodes[i] == m_settings->turnTimeLimit);
        m_timeButtons[i].Send(movie);
    }
}

bool GameRoomScreen::HasNoOpenPublicSlot() const
{
    for (const RoomSlot& slot : m_settings->slots)
        if (slot.type == kSlotOpenOnline && !slot.occupied)
            return false;
    return true;
}

void GameRoomScreen::UpdateInvitePrompt()
{
    // The prompt shows only while an empty private slot remains.
    SetInfoBarButton(Movie(), kInfoTriangle, HasEmptySlotOfKind(*m_settings, kEmptyPrivateSlot) ? 1 : 2);
}

void GameRoomScreen::SendRankedButton()
{
    m_rankedButton.SetAvailable(m_rankedAvailable);
    m_rankedButton.MarkSet(m_settings->gameType == 1);
    m_rankedButton.Send(Movie());
}

void GameRoomScreen::MakeRoomFriendly()
{
    if (m_settings->gameType == 1)
    {
        // Only online players may play a ranked match.
        m_settings->gameType = 0;
        m_friendlyButton.MarkSet(true);
        m_friendlyButton.Send(Movie());
        SetGameTypeText(Movie(), *m_settings);
    }
    // Runs even when the room is already friendly, so the ranked button always ends unavailable.
    m_rankedAvailable = false;
    SendRankedButton();
}

void GameRoomScreen::ShowRoomInfo()
{
    UiMovie& movie = Movie();
    SetMapNameVisible(movie, true);
    SetMapInfo(movie, static_cast<uint32_t>(m_settings->mapId));
    SetGameTypeText(movie, *m_settings);
    ShowTimeLimitText();
}

void GameRoomScreen::ShowTimeLimitText()
{
    // A room waiting for a queued player plays with 60 s.
    const int32_t code = HasNoOpenPublicSlot() ? m_settings->turnTimeLimit : 0;
    // Any code other than 0, 2 or 3 writes an empty text.
    const char* key = code == 0   ? "Label_60seconds"
                      : code == 2 ? "Label_90seconds"
                      : code == 3 ? "Label_Unlimited"
                                  : "";
    Movie().SetVariable("txtTimeLimit.text", UiMovieValue(String(key)));
}
