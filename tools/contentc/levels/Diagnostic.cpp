/*
 * Formats a level source error for printing.
 */
#include "tools/contentc/levels/Diagnostic.h"

namespace ContentLevels
{

std::string Diagnostic::ToString() const
{
    std::string text = where.file;
    if (where.line > 0)
    {
        text += ":" + std::to_string(where.line);
    }
    return text + ": " + message;
}

} // namespace ContentLevels
