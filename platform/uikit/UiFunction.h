#pragma once

#include "platform/uikit/UiValue.h"

#include <cstdint>
#include <functional>

namespace Platform
{

class UiMovieView;
class UiObject;

// A call of a movie's function: the view, the clip it was called on (the
// path before the function's name; the root when none), and the arguments.
struct UiCall
{
    UiMovieView& view;
    UiObject& target;
    const UiValue* arguments;
    uint32_t count;

    // The argument at index, undefined past the end.
    const UiValue& Argument(uint32_t index) const
    {
        static const UiValue kUndefined;
        return index < count ? arguments[index] : kUndefined;
    }
};

// A movie's function, written in C++ over the movie's tree; its result is
// Invoke's result.
using UiFunction = std::function<UiValue(UiCall& call)>;

} // namespace Platform
