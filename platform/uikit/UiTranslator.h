#pragma once

#include <string>
#include <string_view>

namespace Platform
{

// Turns the text a movie is given (static texts of the movie file and texts
// set at run time alike) into the text it shows. A movie definition holds
// one from its load on (or none: texts are then shown as written).
class UiTranslator
{
public:
    virtual ~UiTranslator() = default;
    // Writes the text to show for key into text; false shows the key as it is.
    virtual bool Translate(std::u16string& text, std::u16string_view key) = 0;
};

} // namespace Platform
