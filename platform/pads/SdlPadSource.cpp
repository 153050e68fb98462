/*
 * Reads SDL game controllers into PadState values for kPadCount user indices. Each GetState call
 * refreshes SDL's controller state and the slot table first. Controllers that were pulled out are
 * closed, and new ones take the lowest free slot. It then reads buttons and axes and converts the
 * trigger and vertical-stick ranges. A per-slot copy of the last state lets the packet number grow
 * only when something changed. SystemPads holds one instance, made on first call.
 */
#include "platform/pads/SdlPadSource.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace Platform
{

namespace
{

struct ButtonRow
{
    SDL_GameControllerButton button;
    uint16_t bit;
};

// GetState ORs in the bit of every row whose button is held. SDL buttons missing from this table
// are never reported.
constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
    {SDL_CONTROLLER_BUTTON_START, kPadStart},
    {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
    {SDL_CONTROLLER_BUTTON_A, kPadA},
    {SDL_CONTROLLER_BUTTON_B, kPadB},
    {SDL_CONTROLLER_BUTTON_X, kPadX},
    {SDL_CONTROLLER_BUTTON_Y, kPadY},
};

// packetNumber is left out, so two states compare equal whatever their counters hold.
bool SameState(const PadState& a, const PadState& b)
{
    return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
           a.leftThumbX == b.leftThumbX && a.leftThumbY == b.leftThumbY && a.rightThumbX == b.rightThumbX &&
           a.rightThumbY == b.rightThumbY;
}

} // namespace

SdlPadSource::SdlPadSource()
{
    // If this fails, GetState answers kPadNotConnected for every valid index, and the destructor
    // skips the matching quit.
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_started)
        std::fprintf(stderr, "pads: no game controller support: %s\n", SDL_GetError());
}

SdlPadSource::~SdlPadSource()
{
    // Every open controller is closed before the subsystem quits.
    for (SDL_GameController*& controller : m_slots)
    {
        if (controller != nullptr)
            SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int16_t SdlPadSource::FlipAxis(int16_t value)
{
    // Negating -32768 gives 32768, which int16_t cannot hold, so the value is widened and clamped:
    // -32768 becomes 32767 and 32767 becomes -32767.
    return static_cast<int16_t>(std::clamp(-static_cast<int>(value), -32768, 32767));
}

uint8_t SdlPadSource::TriggerByte(int16_t value)
{
    const int clamped = std::clamp(static_cast<int>(value), 0, 32767);
    // Rounds to the nearest byte: 32767 gives 255, and 16384 gives (4177920 + 16383) / 32767 =
    // 128. Negative readings count as released (0).
    return static_cast<uint8_t>((clamped * 255 + 16383) / 32767);
}

void SdlPadSource::Refresh()
{
    SDL_GameControllerUpdate();
    // Pulled-out controllers free their index.
    for (SDL_GameController*& controller : m_slots)
    {
        // Detached controllers are cleared first, so their index is free for a controller found in
        // this same refresh.
        if (controller != nullptr && !SDL_GameControllerGetAttached(controller))
        {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
    }
    // New controllers take the lowest free index.
    const int count = SDL_NumJoysticks();
    for (int device = 0; device < count; ++device)
    {
        if (!SDL_IsGameController(device))
            continue;
        // A device already open in a slot is matched by its instance id, so it keeps its index
        // across refreshes.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        bool known = false;
        for (SDL_GameController* controller : m_slots)
        {
            if (controller != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id)
                known = true;
        }
        if (known)
            continue;
        // With every slot taken, later devices stay unopened until a slot frees. A failed open
        // leaves the slot null, so the device is tried again on the next refresh.
        SDL_GameController** freeSlot = std::find(std::begin(m_slots), std::end(m_slots), nullptr);
        if (freeSlot == std::end(m_slots))
            break;
        *freeSlot = SDL_GameControllerOpen(device);
    }
}

uint32_t SdlPadSource::GetState(uint32_t userIndex, PadState& state)
{
    if (userIndex >= kPadCount)
        return kPadBadIndex;
    if (!m_started)
        return kPadNotConnected;
    // Because every call refreshes, a controller plugged in or pulled out shows up on the next
    // read of any index.
    Refresh();
    SDL_GameController* controller = m_slots[userIndex];
    if (controller == nullptr)
        return kPadNotConnected;

    PadState current;
    // While disabled, `current` keeps its neutral defaults and a connected pad still returns
    // kPadSuccess.
    if (m_enabled)
    {
        for (const ButtonRow& row : kButtons)
        {
            if (SDL_GameControllerGetButton(controller, row.button) != 0)
                current.buttons = static_cast<uint16_t>(current.buttons | row.bit);
        }
        current.leftTrigger =
            TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        current.rightTrigger =
            TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        current.leftThumbX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        current.leftThumbY = FlipAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
        current.rightThumbX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
        current.rightThumbY = FlipAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
    }
    PadState& last = m_last[userIndex];
    // The counter grows only when the reported values differ. Disabling a pad with held buttons
    // bumps it once, to the neutral state, and then holds it.
    current.packetNumber = SameState(current, last) ? last.packetNumber : last.packetNumber + 1;
    last = current;
    state = current;
    return kPadSuccess;
}

void SdlPadSource::Enable(bool enabled)
{
    m_enabled = enabled;
}

PadSource& SystemPads()
{
    // A function-local static: built on the first call, destroyed at process exit.
    static SdlPadSource pads;
    return pads;
}

} // namespace Platform
