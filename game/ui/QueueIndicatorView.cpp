/*
 * Drives the "queueHUD" overlay movie. The constructor loads the movie, sizes it to the back
 * buffer, initialises it, routes its button commands into m_signals and resets it to the closed
 * state. The setters turn queue state into movie calls and mirror the open flag and the slot
 * lights in fields, so the getters never have to query the movie. Each frame, Update feeds it the
 * cursor, claims the mouse while the cursor is over its buttons and advances the movie; Render
 * draws it only while visible. A device reset reapplies the viewport.
 */
#include "game/ui/QueueIndicatorView.h"

#include "Core/Format.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTarget.h"
#include "game/match/rules/LevelMapProperties.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/LevelsInfo.h"
#include "game/ui/ButtonEventHandler.h"
#include "game/ui/FeedCursorToMovie.h"
#include "game/ui/UiManager.h"
#include "game/ui/input/InputController.h"

namespace
{
// Indexed by the light constants kFilled to kInactive, so this order must match their values: 0 is
// "Filled" and 3 is "Inactive".
const char* const kSlotLabels[] = {"Filled", "Empty", "Ready", "Inactive"};
// The minimap's first frame shows no map; each room map has a frame after it.
constexpr uint32_t kBlankMinimapFrame = 1;
} // namespace

QueueIndicatorView::QueueIndicatorView(UiManager& ui, InputController& input, RenderDevice* device)
    : DeviceListener(device), m_input(input), m_device(device)
{
    m_readyButton.SetName(String("_root.indicator.indicatorPanel.btnReady"));
    m_leaveButton.SetName(String("_root.indicator.indicatorPanel.btnLeave"));
    m_closeButton.SetName(String("_root.indicator.indicatorPanel.btnClose"));
    m_movie = ui.LoadMovie("queueHUD\\queueHUD");
    UpdateViewport();
    m_movie->Invoke("_root.InitIndicator");
    // The handler turns the movie's button commands into m_signals events, which reach the
    // listeners added by ConnectButtonReleased. The destructor removes it again.
    m_movie->SetCommandHandler(SharedPtr<UiCommandHandler>(new ButtonEventHandler(m_signals)));
    // Reset calls into the movie and sends button state, so it runs last, once the movie and its
    // handler exist.
    Reset();
}

QueueIndicatorView::~QueueIndicatorView()
{
    // The handler refers to the signals, which go with this view.
    m_movie->SetCommandHandler(SharedPtr<UiCommandHandler>());
}

void QueueIndicatorView::Reset()
{
    m_open = false;
    SetPanelMode(1);
    // This goes through SetSlotStatus so that m_slotStatus and the movie agree on every light.
    for (uint32_t slot = 0; slot < 4; ++slot)
        SetSlotStatus(slot, kInactive);
    m_movie->Invoke("_root.indicator.gotoAndStop", UiMovieValue("Closed"));
    // The panel shows the message and the Ready button while closed too: an
    // earlier room's prompt must not stay on it.
    m_movie->SetVariable("_root.indicator.indicatorPanel.txtMessage.text", UiMovieValue("$"));
    SetTimeVisible(false);
    // The Ready button stays unavailable until SetReadyButtonUp makes it available again.
    m_readyButton.SetAvailable(false);
    m_readyButton.Send(*m_movie);
}

void QueueIndicatorView::Open()
{
    // Open and Close only start the transition animation; m_open changes at once, not when the
    // animation ends.
    m_movie->Invoke("_root.indicator.gotoAndPlay", UiMovieValue("Opening"));
    m_open = true;
}

void QueueIndicatorView::Close()
{
    m_movie->Invoke("_root.indicator.gotoAndPlay", UiMovieValue("Closing"));
    m_open = false;
}

void QueueIndicatorView::SetPanelMode(uint32_t mode)
{
    // Modes other than 0 and 1 send an empty label.
    const char* label = mode == 0 ? "Searching" : mode == 1 ? "InGameRoom" : "";
    m_movie->Invoke("_root.indicator.indicatorPanel.playerStatus.gotoAndStop", UiMovieValue(label));
}

void QueueIndicatorView::SetSlotStatus(uint32_t slot, uint32_t status)
{
    // A slot or status out of range changes neither the movie nor m_slotStatus. For example, slot
    // 2 with kReady sends "Ready" to "player3".
    if (slot >= 4 || status > kInactive)
        return;
    Format path("_root.indicator.indicatorPanel.playerStatus.player{0}.gotoAndStop");
    path << slot + 1;
    m_movie->Invoke(path.CStr(), UiMovieValue(kSlotLabels[status]));
    m_slotStatus[slot] = status;
}

void QueueIndicatorView::ShowMinimap(uint32_t level)
{
    String name;
    // The name is the level's map name in upper case. It stays empty when the tables aren't
    // loaded, the level is past the table or its entry is null.
    if (LevelsInfo::GetLoaded() != nullptr && level < GetLevelsInfo().Size() &&
        GetLevelsInfo()[level] != nullptr)
        name = GetLevelsInfo()[level]->GetName().ToUpper();
    // The jump to the blank frame comes before the jump to the named label.
    m_movie->Invoke("_root.indicator.indicatorPanel.minimap.gotoAndStop", UiMovieValue(kBlankMinimapFrame));
    m_movie->Invoke("_root.indicator.indicatorPanel.minimap.gotoAndStop", UiMovieValue(name));
}

void QueueIndicatorView::SetTimeText(uint32_t seconds)
{
    // A time of 45 seconds gives "$45".
    Format text("${0}");
    text << seconds;
    m_movie->SetVariable("_root.indicator.indicatorPanel.txtTime.text", UiMovieValue(text.CStr()));
}

void QueueIndicatorView::SetTimeVisible(bool visible)
{
    m_movie->SetVariable("_root.indicator.indicatorPanel.txtTime._visible", UiMovieValue(visible));
}

void QueueIndicatorView::SetMessage(uint32_t slotCount)
{
    // A slot count of 3 gives "Label_ReadyToJoin3P".
    Format label("Label_ReadyToJoin{0}P");
    label << slotCount;
    m_movie->SetVariable("_root.indicator.indicatorPanel.txtMessage.text", UiMovieValue(label.CStr()));
}

void QueueIndicatorView::SetReadyButtonUp(bool up)
{
    m_readyButton.SetAvailable(true);
    // "Up" means not pressed, so the mark is the inverse of up.
    m_readyButton.MarkSet(!up);
    m_readyButton.Send(*m_movie);
}

void QueueIndicatorView::SetCloseButtonUp(bool up)
{
    // Unlike the Ready button, this leaves the Close button's availability as it is.
    m_closeButton.MarkSet(!up);
    m_closeButton.Send(*m_movie);
}

void QueueIndicatorView::ConnectButtonReleased(const SharedPtr<ButtonListener>& listener)
{
    m_signals.released.Connect(listener);
}

void QueueIndicatorView::Update(float dt)
{
    // The cursor is fed even while the overlay is hidden; only the mouse blocking depends on
    // visibility.
    FeedCursorToMovie(*m_movie, m_input);
    if (m_visible)
    {
        const CursorPosition cursor = m_input.GetCursorPosition();
        // The mouse is blocked only while the cursor is over an area that takes button events, not
        // anywhere on screen.
        if (m_movie->HitTest(cursor.x, cursor.y, UiHitTestKind::ButtonEvents))
            m_input.SetMouseBlocked(true);
    }
    // The movie advances while hidden too, so its animations keep running.
    m_movie->Advance(dt);
}

void QueueIndicatorView::Render()
{
    if (m_visible)
        m_movie->Display();
}

void QueueIndicatorView::UpdateViewport()
{
    // With no device or no back buffer the movie keeps its current viewport.
    RenderTarget* target = m_device != nullptr ? m_device->GetBackBufferTarget() : nullptr;
    if (target == nullptr)
        return;
    const uint32_t width = target->GetWidth();
    const uint32_t height = target->GetHeight();
    UiViewport viewport;
    viewport.bufferWidth = viewport.width = width;
    viewport.bufferHeight = viewport.height = height;
    m_movie->SetViewport(viewport);
    // The movie's script gets the same area as x, y, width, height, starting at 0, 0. Panel
    // positions are then recomputed for the new size.
    const UiMovieValue area[4] = {0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    m_movie->Invoke("_root.SetViewPort", area, 4);
    m_movie->Invoke("_root.UpdatePanelPositions");
}
