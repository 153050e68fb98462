#pragma once

#include <string>
#include <vector>

// A fault in a content source: the file, the line (1-based; 0 when the fault
// concerns the whole file) and what is wrong. Any error fails the build.
struct SourceError
{
    std::string file;
    size_t line = 0;
    std::string message;

    // "file:line: error: message", the form compilers and editors understand.
    std::string Describe() const
    {
        const std::string where = line > 0 ? file + ":" + std::to_string(line) : file;
        return where + ": error: " + message;
    }
};

using SourceErrors = std::vector<SourceError>;
