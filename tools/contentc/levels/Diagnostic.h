#pragma once

#include <string>
#include <vector>

namespace ContentLevels
{

// Where a level source statement was read: the file as given to the parser and
// its 1-based line (0 when the statement concerns the file as a whole).
struct SourceLocation
{
    std::string file;
    int line = 0;
};

// One error found while reading or checking the level sources. Printed as
// "file:line: message" so that editors can jump to it.
struct Diagnostic
{
    SourceLocation where;
    std::string message;

    std::string ToString() const;
};

using Diagnostics = std::vector<Diagnostic>;

} // namespace ContentLevels
