#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"

class GameEvent;

// The opponent commands of one scripted tutorial turn, in the order the
// tutorial script gives them; shared between the script and the event that
// plays them.
using ScriptedCommandList = Vector<SharedPtr<GameEvent>>;
