/*
 * Runs the level compiler on a level folder and passes its results on to the rest of contentc.
 * Each diagnostic becomes a SourceError. On success, the compiled tables are flattened into the
 * object compiler's JSON source form and added as one parsed source. The localised level names are
 * grouped by language and handed to the string-table compiler as generated texts, one batch per
 * language.
 */
#include "LevelContent.h"

#include "tools/contentc/levels/LevelCompiler.h"

#include <filesystem>
#include <map>
#include <type_traits>
#include <variant>

using nlohmann::json;

namespace
{

// Appends object, after the objects of its object arrays.
void AppendObject(const ContentLevels::ContentObject& object, json& out)
{
    // Each property goes into a "properties" object keyed by its name. Its value is chosen by the
    // variant alternative it holds.
    json properties = json::object();
    for (const ContentLevels::ContentProperty& property : object.properties)
    {
        std::visit(
            [&](const auto& value)
            {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, ContentLevels::ObjectRef>)
                {
                    // An object reference becomes its bare name, the form ObjectCompiler expects
                    // for object properties.
                    properties[property.key] = value.name;
                }
                else if constexpr (std::is_same_v<T, std::vector<ContentLevels::ContentObject>>)
                {
                    json names = json::array();
                    for (const ContentLevels::ContentObject& element : value)
                    {
                        // Recursion puts a nested array's elements into out first. A table T
                        // holding [A, B] yields the order A, B, T, and T lists only the names "A"
                        // and "B".
                        AppendObject(element, out);
                        names.push_back(element.name);
                    }
                    properties[property.key] = names;
                }
                else
                {
                    // The remaining alternatives rely on nlohmann's own conversion to JSON.
                    properties[property.key] = value;
                }
            },
            property.value);
    }
    json entry = {{"type", object.type}, {"name", object.name}, {"properties", properties}};
    // An empty scope leaves "scope" out, which ObjectCompiler treats as scope id 0.
    if (!object.scope.empty())
        entry["scope"] = object.scope;
    out.push_back(entry);
}

} // namespace

// Every table and its nested objects end up flat in one "objects" array.
json LevelContent::ObjectSource(const std::vector<ContentLevels::ContentObject>& tables)
{
    json objects = json::array();
    for (const ContentLevels::ContentObject& table : tables)
        AppendObject(table, objects);
    return json{{"objects", objects}};
}

void LevelContent::Compile(const std::string& levelFolder, ObjectCompiler& objects,
                           StringTableCompiler& tables, SourceErrors& errors)
{
    ContentLevels::Diagnostics diagnostics;
    const std::optional<ContentLevels::CompiledLevels> levels =
        ContentLevels::LevelCompiler::Compile(levelFolder, diagnostics);
    for (const ContentLevels::Diagnostic& diagnostic : diagnostics)
    {
        // Zero or negative lines are reported as 0, meaning no line.
        const size_t line = diagnostic.where.line > 0 ? static_cast<size_t>(diagnostic.where.line) : 0;
        errors.push_back({diagnostic.where.file, line, diagnostic.message});
    }
    if (!levels.has_value())
    {
        // A failed level compiler always says why; should it not, the build
        // still fails.
        if (diagnostics.empty())
            errors.push_back({levelFolder, 0, "the level set could not be compiled"});
        return;
    }

    // Their entry is named after the folder ("levels").
    objects.AddParsedSource(levelFolder, ObjectSource(levels->tables), errors);

    // std::map orders languages by name, so string tables are added in that order. Within a
    // language, texts keep the order of levels->names.
    std::map<std::string, std::vector<StringTableCompiler::GeneratedText>> names;
    for (const ContentLevels::LocalisedText& text : levels->names)
        names[text.language].push_back({text.key, text.text});
    for (auto& [language, texts] : names)
    {
        // For folder "content/levels" and language "en", the origin is
        // "content/levels/names/en.txt". It is used as the origin passed with the generated texts.
        const std::string origin =
            (std::filesystem::path(levelFolder) / "names" / (language + ".txt")).string();
        // The texts are moved out of the map, which is not read again.
        tables.AddGeneratedTexts(language, kNamesTableFile, origin, std::move(texts));
    }
}
