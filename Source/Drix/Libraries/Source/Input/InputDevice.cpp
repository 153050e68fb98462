/*
 * Implements the control tables of InputDevice with four helpers shared by buttons, axes and
 * pointer axes: storing with ownership, lookup by id, reverse lookup by pointer and deleting a
 * whole table. BeginFrame saves each button and axis state before polling, so the just-pressed and
 * just-released tests compare this frame with the last.
 */
#include "Input/InputDevice.h"

namespace
{

template <class Control> void Store(HashMap<uint32_t, Control*>& table, uint32_t id, Control* control)
{
    // A control already stored under the id is deleted unless it is the very control being stored
    // again, so re-adding one control never frees it.
    if (Control** old = table.Find(id))
    {
        if (*old != control)
            delete *old;
    }
    table.Insert(id, control);
}

template <class Control> Control* Lookup(const HashMap<uint32_t, Control*>& table, uint32_t id)
{
    Control* const* found = table.Find(id);
    return found != nullptr ? *found : nullptr;
}

template <class Control> bool FindId(HashMap<uint32_t, Control*>& table, const Control* control, uint32_t& id)
{
    // A linear scan that returns the first matching entry in table order.
    for (auto entry : table)
    {
        if (entry.value == control)
        {
            id = entry.key;
            return true;
        }
    }
    return false;
}

template <class Control> void DeleteAll(HashMap<uint32_t, Control*>& table)
{
    for (auto entry : table)
        delete entry.value;
    table.Destroy();
}

} // namespace

InputDevice::~InputDevice()
{
    DeleteAll(m_buttons);
    DeleteAll(m_axes);
    DeleteAll(m_pointerAxes);
}

void InputDevice::AddButton(uint32_t id, InputButton* button)
{
    Store(m_buttons, id, button);
}

void InputDevice::AddAxis(uint32_t id, InputAxis* axis)
{
    Store(m_axes, id, axis);
}

void InputDevice::AddPointerAxis(uint32_t id, PointerAxis* axis)
{
    Store(m_pointerAxes, id, axis);
}

InputButton* InputDevice::GetButton(uint32_t id) const
{
    return Lookup(m_buttons, id);
}

InputAxis* InputDevice::GetAxis(uint32_t id) const
{
    return Lookup(m_axes, id);
}

PointerAxis* InputDevice::GetPointerAxis(uint32_t id) const
{
    return Lookup(m_pointerAxes, id);
}

bool InputDevice::FindButtonId(const InputButton* button, uint32_t& id)
{
    return FindId(m_buttons, button, id);
}

bool InputDevice::FindAxisId(const InputAxis* axis, uint32_t& id)
{
    return FindId(m_axes, axis, id);
}

bool InputDevice::FindPointerAxisId(const PointerAxis* axis, uint32_t& id)
{
    return FindId(m_pointerAxes, axis, id);
}

void InputDevice::BeginFrame(bool enabled)
{
    for (auto entry : m_buttons)
        entry.value->StorePrevious();
    for (auto entry : m_axes)
        entry.value->StorePrevious();
    // Skipping the poll leaves each button's previous state equal to its current one, so nothing
    // reads as just pressed or released while input is disabled and held buttons stay down.
    if (enabled)
        Poll();
}
