#pragma once

#include "PackageWriter.h"
#include "SourceError.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

// Compiles JSON sources of serialisable objects into the entries of a
// serialisable record. A source holds {"objects": [...]}, each object
//   {"type": "<registered type name>", "name": "<object name>",
//    "scope": "<scope name, optional: the default scope>",
//    "properties": {"<key>": <value>, ...}}
// Keys must be properties of the type; values follow the property's value
// type: true/false, numbers, "text", [x, y(, z(, w))] for vectors, colours and
// quaternions (x, y, z, w), a name for resource and object references, and
// JSON arrays for array properties. Each source gives one entry per scope.
class ObjectCompiler
{
public:
    void AddSource(const std::string& file, const std::string& text, SourceErrors& errors);

    // A source made by another compiler, already in the source form; file
    // names it in faults and gives the entry its name (the file's stem).
    void AddParsedSource(const std::string& file, const nlohmann::json& root, SourceErrors& errors);

    std::vector<PackageWriter::Entry> TakeEntries();

    // Every object compiled so far, where its source defined it, so that
    // checks over the loaded objects can name the source of a fault.
    struct CompiledObject
    {
        uint64_t scopeId;
        uint64_t nameId;
        uint64_t typeId;
        std::string file;
        size_t line;
    };
    const std::vector<CompiledObject>& Objects() const { return m_objects; }

private:
    struct Where
    {
        std::string file;
        size_t line;
    };

    bool CompileObject(const std::string& file, const nlohmann::json& object, std::vector<uint8_t>& out,
                       SourceErrors& errors);

    std::vector<PackageWriter::Entry> m_entries;
    std::vector<CompiledObject> m_objects;
    // Object names seen per scope, to catch an object defined twice.
    std::map<std::pair<uint64_t, uint64_t>, Where> m_defined;
};
