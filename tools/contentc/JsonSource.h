#pragma once

#include "SourceError.h"

#include <nlohmann/json.hpp>

#include <string>

// Reads a JSON content source and remembers where things stand in it: every
// JSON object gets the line it starts on as "@line" and the lines of its keys
// as "@lines" (key -> line), so that faults found later name the line.
class JsonSource
{
public:
    // False (with an error naming the file and line) when the text is not JSON.
    static bool Parse(const std::string& file, const std::string& text, nlohmann::json& out,
                      SourceErrors& errors);

    // The line of an object, or of one of its keys (the object's own line when
    // the key is unknown).
    static size_t LineOf(const nlohmann::json& object);
    static size_t LineOf(const nlohmann::json& object, const std::string& key);

    // True for the bookkeeping keys added by Parse.
    static bool IsBookkeepingKey(const std::string& key) { return !key.empty() && key[0] == '@'; }
};
