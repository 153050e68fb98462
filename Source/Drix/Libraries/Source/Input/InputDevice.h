#pragma once

#include "Core/HashMap.h"
#include "Input/InputAxis.h"
#include "Input/InputButton.h"
#include "Input/PointerAxis.h"

#include <cstdint>

enum class DeviceKind : uint32_t
{
    Mouse = 0,
    Keyboard = 1,
    Pad = 2,
};

// Base of the input devices. A device owns its numbered controls (ids dense
// from 0, chosen by each device class): buttons, axes and pointer axes.
class InputDevice
{
public:
    // Walks one control table in table order.
    template <class Control> class Iterator
    {
    public:
        explicit Iterator(HashMap<uint32_t, Control*>& table) : m_table(&table), m_at(table.begin()) {}
        bool AtEnd() const { return m_at == m_table->end(); }
        void Next() { ++m_at; }
        Control* Current() const { return (*m_at).value; }

    private:
        HashMap<uint32_t, Control*>* m_table;
        typename HashMap<uint32_t, Control*>::Iterator m_at;
    };

    InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;
    virtual ~InputDevice();
    virtual DeviceKind Kind() const = 0;
    // Tells devices of one kind apart: a pad's user index; 0 for the mouse and keyboard.
    virtual uint32_t Id() const = 0;
    // Reads the hardware and writes the controls' new raw states.
    virtual void Poll() = 0;

    // The device takes ownership of the control.
    void AddButton(uint32_t id, InputButton* button);
    void AddAxis(uint32_t id, InputAxis* axis);
    void AddPointerAxis(uint32_t id, PointerAxis* axis);

    // The control under an id, or null for an id the device does not have.
    InputButton* GetButton(uint32_t id) const;
    InputAxis* GetAxis(uint32_t id) const;
    PointerAxis* GetPointerAxis(uint32_t id) const;

    // The id of a control of this device; false when it is not one of them.
    bool FindButtonId(const InputButton* button, uint32_t& id);
    bool FindAxisId(const InputAxis* axis, uint32_t& id);
    bool FindPointerAxisId(const PointerAxis* axis, uint32_t& id);

    Iterator<InputButton> Buttons() { return Iterator<InputButton>(m_buttons); }
    Iterator<InputAxis> Axes() { return Iterator<InputAxis>(m_axes); }
    Iterator<PointerAxis> PointerAxes() { return Iterator<PointerAxis>(m_pointerAxes); }

    // The start of a frame: every button and axis remembers its state, then
    // the device is polled unless input is disabled. Pointer axes are left
    // to the device's poll.
    void BeginFrame(bool enabled);

private:
    HashMap<uint32_t, InputButton*> m_buttons;
    HashMap<uint32_t, InputAxis*> m_axes;
    HashMap<uint32_t, PointerAxis*> m_pointerAxes;
};
