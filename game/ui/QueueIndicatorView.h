#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Rendering/DeviceListener.h"
#include "game/ui/ButtonSignals.h"
#include "game/ui/ButtonState.h"

class ButtonListener;
class InputController;
class RenderDevice;
class UiManager;
class UiMovie;

// The "queueHUD" movie: a corner panel with the queue's mode, one light per
// room slot and, once the room is full, the ready prompt (minimap, countdown,
// message, Ready and Leave). While visible it takes the mouse over its
// panel, so nothing under it hears the clicks of that frame.
class QueueIndicatorView final : private DeviceListener
{
public:
    // Slot lights.
    static constexpr uint32_t kFilled = 0;
    static constexpr uint32_t kEmpty = 1;
    static constexpr uint32_t kReady = 2;
    static constexpr uint32_t kInactive = 3;

    // device may be null: the viewport then stays as the movie made it.
    QueueIndicatorView(UiManager& ui, InputController& input, RenderDevice* device);
    ~QueueIndicatorView() override;

    QueueIndicatorView(const QueueIndicatorView&) = delete;
    QueueIndicatorView& operator=(const QueueIndicatorView&) = delete;

    // Closed, "InGameRoom", every light inactive.
    void Reset();
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    bool IsOpen() const { return m_open; }
    void Open();
    void Close();
    // 0 "Searching", 1 "InGameRoom".
    void SetPanelMode(uint32_t mode);
    void SetSlotStatus(uint32_t slot, uint32_t status);
    uint32_t GetSlotStatus(uint32_t slot) const { return slot < 4 ? m_slotStatus[slot] : kInactive; }
    // The room's map on the minimap; a level the minimap has no frame for
    // leaves it blank, not showing an earlier room's map.
    void ShowMinimap(uint32_t level);
    void SetTimeText(uint32_t seconds);
    void SetTimeVisible(bool visible);
    void SetMessage(uint32_t slotCount);
    void SetReadyButtonUp(bool up);
    void SetCloseButtonUp(bool up);
    void ConnectButtonReleased(const SharedPtr<ButtonListener>& listener);

    void Update(float dt);
    void Render();
    void UpdateViewport();
    UiMovie* GetMovie() const { return m_movie.Get(); }

private:
    void OnDeviceLost(RenderDevice*) override {}
    void OnDeviceReset(RenderDevice*) override { UpdateViewport(); }

    SharedPtr<UiMovie> m_movie;
    bool m_visible = true;
    InputController& m_input;
    RenderDevice* m_device;
    bool m_open = false;
    ButtonState m_readyButton;
    ButtonState m_leaveButton;
    ButtonState m_closeButton;
    ButtonSignals m_signals;
    uint32_t m_slotStatus[4] = {kInactive, kInactive, kInactive, kInactive};
};
